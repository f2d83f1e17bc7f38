// A clip's placement as Color, flash.geom.Transform, blendMode and filters
// see it.
#include "swf/pointer_hits.h"
#include "swf/timeline_clip.h"

namespace swf {

// Reads and writes the display-list entry behind a timeline for script colour, transform, blend
// and filter access. Matrix and colour use Placement(), while blend mode and filters use Holder().
// With no entry, getters give false, mode 1 or an empty list, and setters do nothing. Each setter
// calls MarkChanged after writing; SetPlacement also clears geometry.set and sets placedByScript.
// BlendMode reports 1 for any stored value of 1 or lower. The concatenated colour walks from this
// timeline up through each parent, multiplying each placed colour transform on the left of the
// result so far.
bool cTimelineClip::Placement(Matrix& matrix, ColorTransform& color) {
    const DisplayObject* holder = timeline_.Placement();
    if (!holder) return false;
    matrix = holder->matrix;
    color = holder->colorTransform;
    return true;
}

void cTimelineClip::SetPlacement(const Matrix& matrix, const ColorTransform& color) {
    DisplayObject* holder = timeline_.Placement();
    if (!holder) return;
    holder->matrix = matrix;
    holder->geometry.set = false;
    holder->colorTransform = color;
    holder->placedByScript = true;
    timeline_.MarkChanged();
}

int cTimelineClip::BlendMode() {
    const DisplayObject* holder = timeline_.Holder();
    return holder && holder->blendMode > 1 ? holder->blendMode : 1;
}

void cTimelineClip::SetBlendMode(int mode) {
    DisplayObject* holder = timeline_.Holder();
    if (!holder) return;
    holder->blendMode = uint8_t(mode);
    timeline_.MarkChanged();
}

std::vector<Filter> cTimelineClip::Filters() {
    const DisplayObject* holder = timeline_.Holder();
    return holder ? holder->filters : std::vector<Filter>();
}

void cTimelineClip::SetFilters(std::vector<Filter> filters) {
    DisplayObject* holder = timeline_.Holder();
    if (!holder) return;
    holder->filters = std::move(filters);
    timeline_.MarkChanged();
}

Matrix cTimelineClip::ConcatenatedMatrix() { return StageMatrix(timeline_); }

ColorTransform cTimelineClip::ConcatenatedColor() {
    ColorTransform color;
    for (const cTimelineInstance* at = &timeline_; at; at = at->Parent()) {
        if (const DisplayObject* holder = at->Placement()) color = holder->colorTransform * color;
    }
    return color;
}

}  // namespace swf
