// How the settings dialog adapts to the saver: caption, links, logo and the
// options on offer come from the archive's settings-defaults record.
#include <algorithm>

#include "app/app_manager.h"
#include "pak/pak_settings.h"
#include "settings/settings_design.h"
#include "settings/settings_dialog.h"

namespace design = settings_design;

// A record that cannot be read, or a logo that cannot be loaded, ends the
// reading where it happened: what was taken before stays, the rest keeps its
// defaults (no options are offered without the flags). A text the record
// leaves out is no fault: other archive writers leave out empty captions
// and link texts, so the designed caption stays and a label gets no text.
void TForm_ZelvioSettings::LoadLayout() {
    try {
        cPakSettingsZVO record(*appManager->archive, true);
        if (const char* caption = record.Caption())
            SetCaption(caption);
        for (uint32_t slot = 0; slot < linkSlots; ++slot) {
            linkUrls[slot] = record.Address(slot);
            if (linkUrls[slot].empty())
                continue;
            // The rectangle is in logo pixels, scaled with the logo; the label
            // lives on the panel.
            PakLinkRect area = record.LinkRect(slot);
            const char* text = record.LinkText(slot);
            AddLinkLabel(slot, text ? text : "",
                         {Scaled(area.left) + PaintBox_Logo.Left(), Scaled(area.top) + PaintBox_Logo.Top(),
                          Scaled(area.right) - Scaled(area.left), Scaled(area.bottom) - Scaled(area.top)});
        }
        record.LoadLogo(logo);
        soundMode = record.SoundMode();
        showDetail = static_cast<int32_t>(record.ShowDetail());
        showFullScreen = static_cast<int32_t>(record.ShowFullScreen());
    } catch (...) {
    }
}

void TForm_ZelvioSettings::AddLinkLabel(size_t slot, const std::string& caption, TBounds bounds) {
    LabelArgs args;
    args.caption = caption;
    args.bounds = bounds;
    args.transparent = true;
    args.cursor = crHandPoint;
    args.tag = static_cast<int>(slot);
    args.onClick = [this](TControl* sender) { LinkLabelClick(sender); };
    linkLabels.push_back(std::make_unique<TLabel>(&Panel_Logo, args));
}

// Window sizes are outer sizes, so the paint box ends up exactly as large
// as the (scaled) logo unless a minimum applies.
void TForm_ZelvioSettings::FitToLogo() {
    if (logo.header.biWidth == 0 || logo.header.biHeight == 0) {
        SetSize(Scaled(design::noLogoWidth), Scaled(design::noLogoHeight));
        return;
    }
    int logoWidth = Scaled(logo.header.biWidth);
    int logoHeight = Scaled(logo.header.biHeight);
    int paintWidth = PaintBox_Logo.Width();
    int paintHeight = PaintBox_Logo.Height();
    SetSize(std::max(Width() + logoWidth - paintWidth, Scaled(design::minWidth)),
            std::max(Height() + logoHeight - paintHeight, Scaled(design::minHeight)));
}

namespace {

void Offer(TControl& control, bool offered) {
    control.SetVisible(offered);
    control.SetEnabled(offered);
}

}  // namespace

// The offered check boxes are packed upwards into the designed slots in the
// order Sound, Music, Detail, Full Screen. The three-way choice stands where
// the sound check boxes would be and pushes the slots down by its offset.
void TForm_ZelvioSettings::ArrangeOptions() {
    int slots[] = {Scaled(design::checkBoxSound.top), Scaled(design::checkBoxMusic.top),
                   Scaled(design::checkBoxDetail.top), Scaled(design::checkBoxFullScreen.top)};
    std::vector<TControl*> shown;
    switch (soundMode) {
    case 0:
        Offer(CheckBox_Sound, false);
        Offer(CheckBox_Music, false);
        Offer(RadioGroup_ThreeWaySound, false);
        break;
    case 1:
        Offer(CheckBox_Sound, true);
        Offer(CheckBox_Music, false);
        Offer(RadioGroup_ThreeWaySound, false);
        shown.push_back(&CheckBox_Sound);
        break;
    case 2:
        Offer(CheckBox_Sound, true);
        Offer(CheckBox_Music, true);
        Offer(RadioGroup_ThreeWaySound, false);
        shown.push_back(&CheckBox_Sound);
        shown.push_back(&CheckBox_Music);
        break;
    case 3:
        for (int& top : slots)
            top += Scaled(design::radioGroupThreeWaySound.top - design::checkBoxSound.top);
        Offer(CheckBox_Sound, false);
        Offer(CheckBox_Music, false);
        Offer(RadioGroup_ThreeWaySound, true);
        RadioGroup_ThreeWaySound.SetTop(Scaled(design::checkBoxSound.top));
        break;
    default:
        break;
    }
    Offer(CheckBox_Detail, showDetail != 0);
    if (showDetail)
        shown.push_back(&CheckBox_Detail);
    Offer(CheckBox_FullScreen, showFullScreen != 0);
    if (showFullScreen)
        shown.push_back(&CheckBox_FullScreen);
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i]->SetTop(slots[i]);
}
