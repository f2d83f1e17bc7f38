/*
 * Moves the five settings fields between the object and integer values of one registry key under
 * the current user; Load opens the key without creating it, and Save creates it first.
 */
#include "settings/settings_zvo.h"

#include "support/registry.h"

void cSettingsZVO::Load(const char* keyPath) {
    cRegistry key;
    key.Open(RegistryRoot::CurrentUser, keyPath, nullptr);
    // Without an open key every read gives back its default: the current value.
    Sound = key.ReadInt("Sound", Sound);
    Music = key.ReadInt("Music", Music);
    Sound3 = key.ReadInt("Sound3", Sound3);
    Detail = key.ReadInt("Detail", Detail);
    FullScreen = key.ReadInt("FullScreen", FullScreen);
    key.Close();
}

void cSettingsZVO::Save(const char* keyPath) const {
    cRegistry key;
    // Create rather than Open, so that the first save also makes the key.
    key.Create(RegistryRoot::CurrentUser, keyPath, nullptr);
    key.WriteInt("Sound", Sound);
    key.WriteInt("Music", Music);
    key.WriteInt("Sound3", Sound3);
    key.WriteInt("Detail", Detail);
    key.WriteInt("FullScreen", FullScreen);
    key.Close();
}
