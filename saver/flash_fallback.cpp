/*
 * Wraps a built-in player and an installed control that a factory creates on demand, and forwards
 * each call to whichever one is active. Each setter records its value in a field so that
 * CreateInstalled can replay it onto a control created later. LoadMovie always tries the built-in
 * player first. Only a cMovieNeedsActionScript3 refusal brings in the installed control, and the
 * next LoadMovie discards that control and goes back to the built-in player. FlashVersion always
 * asks the built-in player.
 */
#include "saver/flash_fallback.h"

#include <optional>
#include <string>
#include <utility>

namespace {

class cFlashWithFallback final : public cFlashControl {
public:
    cFlashWithFallback(HWND owner, std::unique_ptr<cFlashControl> builtin, FlashControlFactory createInstalled)
        : owner_(owner), builtin_(std::move(builtin)), createInstalled_(std::move(createInstalled)) {}

    uint32_t FlashVersion() override { return builtin_->FlashVersion(); }

    // Settings go to the control in use and are kept for one created later.
    void SetParentWindow(HWND parent) override {
        parent_ = parent;
        Active().SetParentWindow(parent);
    }
    void SetBounds(int left, int top, int width, int height) override {
        bounds_ = {left, top, width, height};
        Active().SetBounds(left, top, width, height);
    }
    // The handler is copied into the field before the parameter is moved on, so the stored copy
    // stays usable for a control created later.
    void SetOnFSCommand(FSCommandHandler handler) override {
        onFSCommand_ = handler;
        Active().SetOnFSCommand(std::move(handler));
    }
    void SetMenu(bool enabled) override {
        menu_ = enabled;
        Active().SetMenu(enabled);
    }
    void SetScale(const std::string& scale) override {
        scale_ = scale;
        Active().SetScale(scale);
    }

    // A control installed for the previous movie is dropped, and the built-in player gets back the
    // recorded bounds, which were zeroed while it was hidden.
    void LoadMovie(int layer, const std::string& path) override {
        if (installed_) {
            installed_.reset();
            if (bounds_)
                builtin_->SetBounds(bounds_->left, bounds_->top, bounds_->width, bounds_->height);
        }
        try {
            builtin_->LoadMovie(layer, path);
        } catch (const cMovieNeedsActionScript3&) {
            // A bare throw rethrows the original refusal, so the caller sees the same error it
            // would see without a fallback.
            if (!CreateInstalled())
                throw;
            builtin_->SetBounds(0, 0, 0, 0);  // its last frame must not cover the installed control
            installed_->LoadMovie(layer, path);
        }
    }
    void SetVariable(const std::wstring& name, const std::wstring& value) override { Active().SetVariable(name, value); }
    void SetLoop(bool loop) override { Active().SetLoop(loop); }
    void Play() override { Active().Play(); }
    void Stop() override { Active().Stop(); }
    void Rewind() override { Active().Rewind(); }
    bool Playing() override { return Active().Playing(); }
    bool IsPlaying() override { return Active().IsPlaying(); }
    void SetEnabled(bool enabled) override { Active().SetEnabled(enabled); }
    void Focus() override { Active().Focus(); }
    void SendWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        Active().SendWindowMessage(message, wParam, lParam);
    }

private:
    struct Bounds {
        int left, top, width, height;
    };

    // A non-null installed_ is what marks the installed control as the one in use.
    cFlashControl& Active() { return installed_ ? *installed_ : *builtin_; }

    // False when no installed control can be created: the built-in player's
    // refusal then stands.
    bool CreateInstalled() {
        // Only std::exception is caught here. On failure, installed_ is still empty, so Active()
        // keeps returning the built-in player.
        try {
            installed_ = createInstalled_(owner_);
        } catch (const std::exception&) {
            return false;
        }
        // Each guard replays only a setting that was actually made. An empty scale counts as never
        // set, so an explicitly empty scale is not replayed.
        if (parent_)
            installed_->SetParentWindow(parent_);
        if (bounds_)
            installed_->SetBounds(bounds_->left, bounds_->top, bounds_->width, bounds_->height);
        if (onFSCommand_)
            installed_->SetOnFSCommand(onFSCommand_);
        if (menu_)
            installed_->SetMenu(*menu_);
        if (!scale_.empty())
            installed_->SetScale(scale_);
        return true;
    }

    HWND owner_;
    std::unique_ptr<cFlashControl> builtin_;
    FlashControlFactory createInstalled_;
    std::unique_ptr<cFlashControl> installed_;
    HWND parent_ = nullptr;
    // Optional so that a control created before any SetBounds call is not forced to a zero
    // rectangle.
    std::optional<Bounds> bounds_;
    FSCommandHandler onFSCommand_;
    std::optional<bool> menu_;
    std::string scale_;
};

}  // namespace

std::unique_ptr<cFlashControl> CreateFlashWithFallback(HWND owner, std::unique_ptr<cFlashControl> builtin,
                                                       FlashControlFactory createInstalled) {
    return std::make_unique<cFlashWithFallback>(owner, std::move(builtin), std::move(createInstalled));
}
