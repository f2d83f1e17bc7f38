// Exit code: bit 0 IsSaverDesktopActive, bit 1 MayOfferKeysToMovie.
#include "saver/desktop_integration.h"

int main() {
    return (IsSaverDesktopActive() ? 1 : 0) | (MayOfferKeysToMovie() ? 2 : 0);
}
