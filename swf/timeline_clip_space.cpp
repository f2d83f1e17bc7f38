// A clip's place among its siblings (depths) and on the stage (bounds,
// coordinates, hit tests), as MovieClip's methods see them.
#include "swf/movie/clip_bounds.h"
#include "swf/movie/movie.h"
#include "swf/pointer_hits.h"
#include "swf/render/affine.h"
#include "swf/script_host.h"
#include "swf/shape_hit.h"
#include "swf/timeline_clip.h"

#include <algorithm>

namespace swf {

namespace {

// Answers MovieClip depth, bounds, coordinate and hit-test queries from the timeline's display
// list and its stage matrix. Scripts give pixels, which are scaled by 20 into the twips that
// matrices and bounds use and divided back afterwards. kScriptDepthBase is the lowest depth
// NextHighestDepth hands out.
constexpr int32_t kScriptDepthBase = 16384;

}  // namespace

// An empty depth gives null. An edit-text entry answers with its field clip, an entry without a
// child timeline answers with this clip itself, and a sprite entry answers with the host's clip
// for its timeline.
cClip* cTimelineClip::ClipAtDepth(int depth) {
    auto at = timeline_.Objects().find(depth);
    if (at == timeline_.Objects().end()) return nullptr;
    if (at->second.editText) return cScriptHost::FieldClipOf(*at->second.editText);
    if (!at->second.timeline) return this;
    return host_.ClipOf(at->second.timeline.get());
}

int cTimelineClip::NextHighestDepth() {
    const auto& objects = timeline_.Objects();
    // With no objects the answer is the base; otherwise it is one past the last key, but never
    // below the base. A highest depth of 5 still gives 16384; one of 20000 gives 20001.
    if (objects.empty()) return kScriptDepthBase;
    return std::max(kScriptDepthBase, objects.rbegin()->first + 1);
}

void cTimelineClip::SwapDepths(int depth) {
    // A timeline without a parent is left as it is.
    if (cTimelineInstance* parent = timeline_.Parent()) parent->SwapDepths(timeline_.Depth(), depth);
}

bool cTimelineClip::Bounds(cClip* space, ClipBox& box) {
    // With no target of this class the box stays in stage space. With one, the inverse of the
    // target's stage matrix follows, so the box lands in the target's space; a target matrix that
    // cannot be inverted gives no box.
    Matrix toSpace = StageMatrix(timeline_);
    if (auto* target = dynamic_cast<cTimelineClip*>(space)) {
        Matrix fromStage;
        if (!Invert(StageMatrix(target->timeline_), &fromStage)) return false;
        toSpace = fromStage * toSpace;
    }
    BoundsBox twips = TimelineBounds(timeline_, toSpace);
    if (twips.empty) return false;
    box = {twips.xMin / 20, twips.xMax / 20, twips.yMin / 20, twips.yMax / 20};
    return true;
}

void cTimelineClip::ToStage(double& x, double& y) {
    Matrix m = StageMatrix(timeline_);
    // At scale 1 with tx 400, x 5 becomes 100 twips, then (100 + 400) / 20 = 25.
    double px = x * 20, py = y * 20;
    x = (m.a * px + m.c * py + m.tx) / 20;
    y = (m.b * px + m.d * py + m.ty) / 20;
}

void cTimelineClip::FromStage(double& x, double& y) {
    Matrix m;
    // A matrix that cannot be inverted leaves x and y unchanged.
    if (!Invert(StageMatrix(timeline_), &m)) return;
    double px = x * 20, py = y * 20;
    x = (m.a * px + m.c * py + m.tx) / 20;
    y = (m.b * px + m.d * py + m.ty) / 20;
}

bool cTimelineClip::HitsPoint(double x, double y, bool shapeFlag) {
    Matrix toStage = StageMatrix(timeline_);
    // x and y are stage pixels compared in twips. shapeFlag tests the drawn shapes; otherwise only
    // the stage-space box counts, edges included.
    if (shapeFlag) return ShapesHitPoint(timeline_, toStage, x * 20, y * 20);
    BoundsBox box = TimelineBounds(timeline_, toStage);
    return !box.empty && x * 20 >= box.xMin && x * 20 <= box.xMax && y * 20 >= box.yMin && y * 20 <= box.yMax;
}

}  // namespace swf
