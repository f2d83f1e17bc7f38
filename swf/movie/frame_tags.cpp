// Tags that shape a frame: its end, its label and its scripts.
#include "swf/movie/tag_loaders.h"

namespace swf {

void LoadShowFrame(cLoadContext& context, cReader&) { context.ShowFrame(); }

void LoadFrameLabel(cLoadContext& context, cReader& body) { context.frame.label = body.CString(); }

void LoadDoAction(cLoadContext& context, cReader& body) { context.frame.actions.push_back(body.Rest()); }

void LoadDoInitAction(cLoadContext& context, cReader& body) {
    InitAction init;
    init.sprite = body.U16();
    init.actions = body.Rest();
    context.frame.initActions.push_back(std::move(init));
}

}  // namespace swf
