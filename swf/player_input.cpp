#include "swf/player.h"
#include "swf/text/text_encoding.h"
#include "swf/player_state.h"
#include "swf/render/affine.h"
#include "swf/stage_transform.h"

namespace swf {

void cPlayer::ViewToStage(double& x, double& y) const {
    Rect stage = impl_->movie->header.stage;
    int width = impl_->viewWidth > 0 ? impl_->viewWidth : std::max(1, int(stage.Width() / 20));
    int height = impl_->viewHeight > 0 ? impl_->viewHeight : std::max(1, int(stage.Height() / 20));
    Matrix toStage;
    if (!Invert(StageToSurface(stage, width, height, impl_->scale), &toStage)) return;
    double viewX = x, viewY = y;
    x = toStage.a * viewX + toStage.c * viewY + toStage.tx;
    y = toStage.b * viewX + toStage.d * viewY + toStage.ty;
}

// Input before the first frame has run finds nothing on the stage to reach,
// and must not run frame 1 early: its scripts would miss the variables the
// host sets before it (a host may give the window a click first).
bool cPlayer::TakesInput() const { return impl_->root && impl_->scripts->Started(); }

void cPlayer::MouseMove(double x, double y) { PointerTo(x, y, true); }

void cPlayer::PointerTo(double x, double y, bool reported) {
    if (!TakesInput()) return;
    ViewToStage(x, y);
    impl_->scripts->PointerMoved(x, y, reported);
    impl_->scripts->RunQueued();
}

// Only the left button presses buttons and raises mouse events.
void cPlayer::MouseDown(double x, double y, MouseButton button) {
    PointerTo(x, y, false);
    if (!TakesInput() || button != MouseButton::Left) return;
    impl_->scripts->PointerPressed(true);
    impl_->scripts->RunQueued();
}

void cPlayer::MouseUp(double x, double y, MouseButton button) {
    PointerTo(x, y, false);
    if (!TakesInput() || button != MouseButton::Left) return;
    impl_->scripts->PointerPressed(false);
    impl_->scripts->RunQueued();
}

void cPlayer::KeyDown(int code, uint32_t character) {
    if (!TakesInput()) return;
    impl_->scripts->KeyChanged(code, character, true);
    impl_->scripts->RunQueued();
}

void cPlayer::FocusLost() {
    if (!TakesInput()) return;
    impl_->scripts->WindowFocusLost();
    impl_->scripts->RunQueued();
}

void cPlayer::KeyUp(int code, uint32_t character) {
    if (!TakesInput()) return;
    impl_->scripts->KeyChanged(code, character, false);
    impl_->scripts->RunQueued();
}

void cPlayer::TypeText(const std::string& text) {
    if (!TakesInput()) return;
    impl_->scripts->TypeText(DecodeUtf8(text));
    impl_->scripts->RunQueued();
}

void cPlayer::SelectAllText() {
    if (TakesInput()) impl_->scripts->SelectAllText();
}

void cPlayer::MoveCaret(bool forward) {
    if (TakesInput()) impl_->scripts->MoveCaret(forward);
}

}  // namespace swf
