// The link areas over the logo open their addresses in the web browser.
#include "saver/desktop_integration.h"
#include "settings/settings_dialog.h"
#include "support/error_box.h"

namespace {

const char openLinkError[] =
    "An error occurred while opening web site in default browser. Your computer may not be "
    "configured for Internet access.";

}  // namespace

void TForm_ZelvioSettings::LinkLabelClick(TControl* Sender) {
    size_t slot = static_cast<size_t>(Sender->Tag);
    OpenLink(slot < linkSlots ? linkUrls[slot].c_str() : "");
}

// The dialog stays open after a failure, so the user can try another link.
void TForm_ZelvioSettings::OpenLink(const char* address) {
    ErrorCode code = OpenWebPage(address);
    if (code != 0)
        ReportError(Handle(), code, openLinkError, address);
}
