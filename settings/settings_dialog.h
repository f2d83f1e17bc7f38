// TForm_ZelvioSettings: the window of the settings run mode. The left side
// shows the saver's logo with up to ten link areas laid over it; the right
// side holds OK, Cancel and the options that the archive's settings-defaults
// record offers. Only OK writes the user's settings back.
//
// The dialog is designed at 96 pixels per inch and made at the system's
// density: every designed length, the logo and the link areas on it are
// scaled alike, so it looks the same at 100%, 150% or 200%.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "imaging/image.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/dpi.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/paint_box.h"
#include "ui/panel.h"
#include "ui/radio_group.h"

class cAppManZVO;
class cSettingsZVO;

class TForm_ZelvioSettings : public TForm {
public:
    static constexpr size_t linkSlots = 10;

    explicit TForm_ZelvioSettings(int dpi = SystemDpi());

    // Called once, right after creation: reads the layout, sizes the window
    // to the logo, arranges the options and shows the stored values.
    void Init(cAppManZVO* appManager, cSettingsZVO* settings);

    virtual void LinkLabelClick(TControl* Sender);
    virtual void LoadLayout();
    virtual void FitToLogo();
    virtual void ArrangeOptions();
    virtual void LoadSettings();
    virtual void SaveSettings();
    virtual void OpenLink(const char* address);

    // The designed controls, in tab order within each panel.
    TPanel Panel_Logo;
    TPaintBox PaintBox_Logo;
    TPanel Panel_Options;
    TButton Button_OK;
    TButton Button_Cancel;
    TRadioGroup RadioGroup_ThreeWaySound;
    TCheckBox CheckBox_Sound;
    TCheckBox CheckBox_Music;
    TCheckBox CheckBox_Detail;
    TCheckBox CheckBox_FullScreen;

    cAppManZVO* appManager = nullptr;
    cSettingsZVO* settings = nullptr;
    std::array<std::string, linkSlots> linkUrls;
    cImage logo;
    uint8_t soundMode = 0;
    int32_t showDetail = 0;
    int32_t showFullScreen = 0;

    // The link labels made by LoadLayout, children of Panel_Logo. Declared
    // after the panel so that they go before it.
    std::vector<std::unique_ptr<TLabel>> linkLabels;

protected:
    void FormClose(TCloseAction& action) override;

private:
    void Button_OKClick(TControl* Sender);
    void Button_CancelClick(TControl* Sender);
    void PaintBox_LogoPaint(HDC dc);
    void AddLinkLabel(size_t slot, const std::string& caption, TBounds bounds);
    // A designed length (96 pixels per inch, logo pixels too) at the dialog's density.
    int Scaled(int designed) const { return ScaleToDpi(designed, Dpi()); }
    TBounds Scaled(TBounds designed) const { return ScaleToDpi(designed, Dpi()); }
};
