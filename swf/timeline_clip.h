// The script face of one playing timeline (the root or a sprite instance):
// its variables object, its place in the clip tree, display properties read
// and written through its display-list entry, and frame control.
#pragma once

#include "swf/avm1/clip_host.h"
#include "swf/avm1/machine.h"
#include "swf/movie/timeline_instance.h"

#include <string>
#include <vector>

namespace swf {

class cScriptHost;

class cTimelineClip : public cClip {
public:
    // `reused`: the object of the clip this one replaces (a movie loaded
    // into it), which scripts still hold; it starts again empty.
    cTimelineClip(cScriptHost& host, cMachine& vm, cTimelineInstance& timeline, cObject* reused = nullptr);
    ~cTimelineClip() override;
    cTimelineClip(const cTimelineClip&) = delete;
    cTimelineClip& operator=(const cTimelineClip&) = delete;

    cTimelineInstance& Timeline() { return timeline_; }
    // The clip event handlers of its placement, remembered so that unload
    // still finds them once the entry is gone.
    const std::vector<ClipAction>* ClipActions();
    // A sprite its placement gave no name gets the next "instanceN",
    // counted over the movie's unnamed sprites in the order they appear.
    void NameIfUnnamed(uint64_t& unnamedCount);

    cObject* ScriptObject() override { return object_; }
    cClip* Parent() override;
    cClip* Child(const std::string& name) override;
    std::string Name() override;
    bool IsButton() const override;

    cValue GetProperty(ClipProperty property) override;
    void SetProperty(ClipProperty property, double number, const std::string& text) override;
    void SetOwnFocusRect(const cValue& on) override { focusRect_ = on; }

    void GotoFrame(int frame, bool play) override;
    int FrameOfLabel(const std::string& label) override;
    void CallFrame(int frame) override;
    void Play() override { timeline_.SetPlaying(true); }
    void Stop() override { timeline_.SetPlaying(false); }
    bool FrameLoaded(int frame) override { return frame < timeline_.FrameCount(); }

    void Duplicate(const std::string& name, int depth) override;
    cClip* CreateChild(const std::string& exportName, const std::string& name, int depth) override;
    cClip* CreateTextField(const std::string& name, int depth, double x, double y, double width,
                           double height) override;
    void Remove() override;
    void ConstructNow() override;
    void StartDrag(bool lockCenter, const double* bounds) override;
    void StopDrag() override;

    // Depths and coordinates: timeline_clip_space.cpp.
    int Depth() override { return timeline_.Depth(); }
    cClip* ClipAtDepth(int depth) override;
    int NextHighestDepth() override;
    void SwapDepths(int depth) override;
    bool Bounds(cClip* space, ClipBox& box) override;
    void ToStage(double& x, double& y) override;
    void FromStage(double& x, double& y) override;
    bool HitsPoint(double x, double y, bool shapeFlag) override;
    int SwfVersion() override { return timeline_.Movie().header.version; }
    int FileVersion() override { return timeline_.Movie().picture ? -1 : SwfVersion(); }
    cDrawing* Drawing() override;
    // Placement and concatenation: timeline_clip_transform.cpp.
    bool Placement(Matrix& matrix, ColorTransform& color) override;
    void SetPlacement(const Matrix& matrix, const ColorTransform& color) override;
    int BlendMode() override;
    void SetBlendMode(int mode) override;
    bool CacheAsBitmap() override;
    void SetCacheAsBitmap(bool cache) override;
    std::optional<uint32_t> OpaqueBackground() override;
    void SetOpaqueBackground(std::optional<uint32_t> rgb) override;
    std::vector<Filter> Filters() override;
    void SetFilters(std::vector<Filter> filters) override;
    Matrix ConcatenatedMatrix() override;
    ColorTransform ConcatenatedColor() override;
    double BytesTotal() override;
    double BytesRead() override;

private:
    std::string SlashPath();
    double PointerHere(bool x);
    cValue FocusRect();
    bool SetPlayerSetting(ClipProperty property, double number, const std::string& text);
    void SetGeometry(DisplayObject& placement, double value, double ScriptGeometry::*field);
    void SetSize(DisplayObject& placement, double pixels, bool width);
    bool SameName(const std::string& a, const std::string& b) const;

    cScriptHost& host_;
    cMachine& vm_;
    cTimelineInstance& timeline_;
    cObject* object_;
    std::string defaultName_;
    const std::vector<ClipAction>* clipActions_ = nullptr;
    cValue focusRect_ = cValue::Null();
};

}  // namespace swf
