/*
 * Builds the settings dialog from the 96-dpi design, scaled to the given density. Init must then
 * run, because LoadLayout reads the archive record that FitToLogo and ArrangeOptions depend on,
 * and LoadSettings fills the controls last. OK copies every control's state into the settings and
 * saves them under the manager's key path before closing, while Cancel only closes. The logo box
 * draws the scaled logo, or only its background when there is none.
 */
#include "settings/settings_dialog.h"

#include "app/app_manager.h"
#include "settings/settings_design.h"
#include "settings/settings_zvo.h"

namespace design = settings_design;

namespace {

// Every length is scaled from 96 dpi: at 144 dpi (150%), the client width of 520 becomes 780.
FormArgs DesignedForm(int dpi) {
    FormArgs args;
    args.caption = "Settings";
    args.borderStyle = TBorderStyle::bsDialog;
    args.color = clBtnFace;
    args.position = TPosition::poScreenCenter;
    args.left = ScaleToDpi(design::formLeft, dpi);
    args.top = ScaleToDpi(design::formTop, dpi);
    args.clientWidth = ScaleToDpi(design::clientWidth, dpi);
    args.clientHeight = ScaleToDpi(design::clientHeight, dpi);
    // Only the font's height is scaled; its name and colour stay as they are.
    args.font = TFont(args.font.Name(), ScaleToDpi(args.font.Height(), dpi), args.font.Color());
    args.dpi = dpi;
    return args;
}

}  // namespace

// Link labels are not made here: LoadLayout adds them to Panel_Logo during Init.
TForm_ZelvioSettings::TForm_ZelvioSettings(int dpi)
    : TForm(DesignedForm(dpi)),
      Panel_Logo(this, {Scaled(design::panelLogo), TAlign::alClient, clBtnFace, Scaled(design::panelLogoBorder)}),
      PaintBox_Logo(&Panel_Logo, {Scaled(design::paintBoxLogo), TAlign::alClient, clBtnFace, Font(), true,
                                  [this](HDC dc) { PaintBox_LogoPaint(dc); }}),
      Panel_Options(this, {Scaled(design::panelOptions), TAlign::alRight}),
      Button_OK(&Panel_Options, {"&OK", Scaled(design::buttonOK), true, false, 1,
                                 [this](TControl* sender) { Button_OKClick(sender); }}),
      Button_Cancel(&Panel_Options, {"&Cancel", Scaled(design::buttonCancel), false, true, 2,
                                     [this](TControl* sender) { Button_CancelClick(sender); }}),
      RadioGroup_ThreeWaySound(&Panel_Options, {"&Sound", Scaled(design::radioGroupThreeWaySound),
                                                {"&Always", "Onc&e", "&Never"}, false, false}),
      CheckBox_Sound(&Panel_Options, {"&Sound", Scaled(design::checkBoxSound)}),
      CheckBox_Music(&Panel_Options, {"&Music", Scaled(design::checkBoxMusic)}),
      CheckBox_Detail(&Panel_Options, {"&Detail", Scaled(design::checkBoxDetail)}),
      CheckBox_FullScreen(&Panel_Options, {"&Full Screen", Scaled(design::checkBoxFullScreen)}) {}

// Both pointers must be valid before these calls, because LoadLayout reads appManager->archive and
// LoadSettings uses the settings.
void TForm_ZelvioSettings::Init(cAppManZVO* appManager, cSettingsZVO* settings) {
    this->appManager = appManager;
    this->settings = settings;
    LoadLayout();
    FitToLogo();
    ArrangeOptions();
    LoadSettings();
}

void TForm_ZelvioSettings::LoadSettings() {
    // Reading the stored values first makes the controls show what is saved under the manager's
    // key path.
    settings->Load(appManager->keyPath);
    CheckBox_Sound.SetChecked(settings->Sound != 0);
    CheckBox_Music.SetChecked(settings->Music != 0);
    CheckBox_Detail.SetChecked(settings->Detail != 0);
    CheckBox_FullScreen.SetChecked(settings->FullScreen != 0);
    // By item order, Sound3 0 is Always, 1 is Once and 2 is Never.
    RadioGroup_ThreeWaySound.SetItemIndex(settings->Sound3);
}

// Hidden controls are read too: options that this saver does not offer are
// written back as they were loaded.
void TForm_ZelvioSettings::SaveSettings() {
    settings->Sound = CheckBox_Sound.Checked() ? 1 : 0;
    settings->Music = CheckBox_Music.Checked() ? 1 : 0;
    settings->Detail = CheckBox_Detail.Checked() ? 1 : 0;
    settings->FullScreen = CheckBox_FullScreen.Checked() ? 1 : 0;
    settings->Sound3 = RadioGroup_ThreeWaySound.ItemIndex();
    settings->Save(appManager->keyPath);
}

void TForm_ZelvioSettings::Button_OKClick(TControl*) {
    SaveSettings();
    Close();
}

void TForm_ZelvioSettings::Button_CancelClick(TControl*) { Close(); }

// The default action: as the main form, closing ends the program.
void TForm_ZelvioSettings::FormClose(TCloseAction&) {}

void TForm_ZelvioSettings::PaintBox_LogoPaint(HDC dc) {
    // Logo pixels are scaled like designed lengths, so at 150% a 400 by 210 logo fills 600 by 315,
    // the paint box size that FitToLogo aimed for.
    if (logo.bits) {
        logo.StretchDraw(dc, 0, 0, Scaled(logo.header.biWidth), Scaled(logo.header.biHeight), SRCCOPY);
        return;
    }
    // Without a logo, the whole paint box is filled with its background.
    RECT area = {0, 0, PaintBox_Logo.Width(), PaintBox_Logo.Height()};
    PaintBox_Logo.FillBackground(dc, area);
}
