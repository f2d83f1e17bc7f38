#include "swf/player.h"
#include "swf/player_state.h"

namespace swf {

void cPlayer::Render(const cSurface& target) {
    if (!impl_->root) return;
    if (!impl_->renderer) impl_->renderer = std::make_unique<cRenderer>();
    impl_->renderer->Render(FrameDrawList(target.width, target.height), target);
    impl_->context->changed = false;
}

}  // namespace swf
