// Scripts reaching movie clips through the clip face: paths in both
// syntaxes, display properties, frame control and SetTarget.
#include "action_assembler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace swf::test {
namespace {

using ::testing::ElementsAre;

class cFakeClip : public cClip {
public:
    cFakeClip(cMachine& vm, std::string name, cFakeClip* parent) : name_(std::move(name)), parent_(parent) {
        object_ = vm.NewClipObject(this);
        vm.Pin(object_);
        if (parent) parent->children_.push_back(this);
    }

    cObject* ScriptObject() override { return object_; }
    cClip* Parent() override { return parent_; }
    cClip* Child(const std::string& name) override {
        for (cFakeClip* c : children_) {
            if (c->name_ == name) return c;
        }
        return nullptr;
    }
    std::string Name() override { return name_; }
    cValue GetProperty(ClipProperty p) override {
        if (p == ClipProperty::X) return x;
        if (p == ClipProperty::CurrentFrame) return frame + 1;
        return {};
    }
    void SetProperty(ClipProperty p, double number, const std::string&) override {
        if (p == ClipProperty::X) x = number;
    }
    void GotoFrame(int f, bool play) override {
        frame = f;
        playing = play;
    }
    int FrameOfLabel(const std::string& label) override { return label == "intro" ? 4 : -1; }
    void CallFrame(int) override {}
    void Play() override { playing = true; }
    void Stop() override { playing = false; }
    bool FrameLoaded(int) override { return true; }
    void Duplicate(const std::string&, int) override {}
    void Remove() override {}
    void StartDrag(bool, const double*) override {}
    void StopDrag() override {}

    double x = 0;
    int frame = 0;
    bool playing = true;

private:
    std::string name_;
    cFakeClip* parent_;
    std::vector<cFakeClip*> children_;
    cObject* object_;
};

class cStage : public cRecordingHost {
public:
    cClip* Level(int n) override { return n == 0 ? root : nullptr; }
    cFakeClip* root = nullptr;
};

class ClipPaths : public ::testing::Test {
protected:
    std::vector<std::string> Run(const cAssembler& s, cFakeClip* on) {
        vm.RunActions(std::make_shared<const std::vector<uint8_t>>(s.Bytes()), on->ScriptObject());
        return stage.traced;
    }

    cStage stage;
    cMachine vm{8, &stage};
    cFakeClip root{vm, "_level0", nullptr};
    cFakeClip a{vm, "a", &root};
    cFakeClip b{vm, "b", &a};
    void SetUp() override { stage.root = &root; }
};

TEST_F(ClipPaths, SlashAndDotPathsReachTheSameVariables) {
    cAssembler s;
    s.Set("/a/b:v", 5).Get("_root.a.b.v").Trace();
    s.Set("a.b.w", 6).Get("/a/b:w").Trace();
    s.Get("_level0.a.b").Op(0x45).Trace();  // TargetPath
    s.Get("/a/b:missing").Trace();
    EXPECT_THAT(Run(s, &root), ElementsAre("5", "6", "_level0.a.b", "undefined"));
}

TEST_F(ClipPaths, ASlashMayEndAPathButTwoTogetherNameNothing) {
    cAssembler s;
    s.Set("/a/b:v", 5);
    for (const char* path : {"/a/b/:v", "/a/../a/b/../b:v", "/a/b//:v", "/a//b:v"}) s.Get(path).Trace();
    EXPECT_THAT(Run(s, &root), ElementsAre("5", "5", "undefined", "undefined"));
}

// Outside functions `var` with a path assigns through it; inside one the
// whole text is a local's name.
TEST_F(ClipPaths, VarWithAPathOutsideFunctionsAssignsThroughIt) {
    cAssembler body;
    body.Push({"/a:inner", 2}).Op(0x3C);
    cAssembler s;
    s.Push({"/a:outer", 1}).Op(0x3C).Get("a.outer").Trace();
    s.Push({"/a/b:declared"}).Op(0x41);
    s.Push({"declared", 1, "a.b"}).Op(0x1C).Push({"hasOwnProperty"}).Op(0x52).Trace();
    s.Function("f", {}, body).Push({0, "f"}).Op(0x3D).Op(0x17).Get("a.inner").Trace();
    EXPECT_THAT(Run(s, &root), ElementsAre("1", "true", "undefined"));
}

// CallFunction runs a function on what holds it when a path or a with
// found it, and on the current clip otherwise.
TEST_F(ClipPaths, AFunctionCalledByNameRunsOnWhatAPathOrAWithFoundItOn) {
    cAssembler whoAmI;
    whoAmI.Get("this").Op(0x45).Trace();  // TargetPath
    cAssembler s;
    s.Get("a.b").Push({"f"}).Function("", {}, whoAmI).Op(0x4F);
    s.Push({"f"}).Function("", {}, whoAmI).Op(0x1D);
    for (const char* name : {"a.b.f", "/a/b.f", "_root/a.b.f", "f"}) s.Push({0, name}).Op(0x3D).Op(0x17);
    s.Get("a.b").With(cAssembler().Push({0, "f"}).Op(0x3D).Op(0x17));
    s.Get("a").With(cAssembler().Push({0, "f"}).Op(0x3D).Op(0x17));  // a has no f: the clip's own
    EXPECT_THAT(Run(s, &root), ElementsAre("_level0.a.b", "_level0.a.b", "_level0.a.b", "_level0", "_level0.a.b", "_level0"));
}

// a.b is an object in this clip and in _global; only _global's has c.
TEST_F(ClipPaths, ADottedReadLooksOnForAnObjectThatHasTheVariable) {
    cAssembler s;
    s.Get("_global").Push({"o", "p", "c", "from global", 1}).Op(0x43).Push({1}).Op(0x43).Op(0x4F);
    s.Push({"o", "p", 0}).Op(0x43).Push({1}).Op(0x43).Op(0x1D);
    s.Get("o.p.c").Trace();
    s.Set("o.p.c", "written here").Get("_root.o.p.c").Trace();
    EXPECT_THAT(Run(s, &root), ElementsAre("from global", "written here"));
}

// WaitForFrame skips its actions only for frames past the 16001st, which
// a movie in memory never counts as loaded; WaitForFrame2 counts from 1 and
// takes any text that is no whole number as a label.
TEST_F(ClipPaths, WaitForFrameSkipsForFramesPastTheLastCountedLoaded) {
    struct Case {
        cOperand frame;
        bool loaded;
    };
    const Case cases[] = {{1, true}, {16001, true}, {16002, false}, {"16002", false}, {16002.5, true},
                          {"label", true}, {-43, true}, {2147483648.0, false}, {2147483649.0, true}};
    for (const Case& c : cases) {
        cAssembler s;
        s.Push({c.frame}).Raw(0x8D, {2}).TraceValue("loaded").TraceValue("after");
        stage.traced.clear();
        std::vector<std::string> expected = c.loaded ? std::vector<std::string>{"loaded", "after"}
                                                     : std::vector<std::string>{"after"};
        EXPECT_EQ(Run(s, &root), expected) << c.frame.text << c.frame.number;
    }
    cAssembler s;
    s.Raw(0x8A, {0x80, 0x3E, 2}).TraceValue("16000").Raw(0x8A, {0x81, 0x3E, 2}).TraceValue("16001");
    stage.traced.clear();
    EXPECT_THAT(Run(s, &root), ElementsAre("16000"));
}

TEST_F(ClipPaths, ParentRootAndThisFromASprite) {
    cAssembler s;
    s.Get("_parent").Op(0x45).Trace();
    s.Get("_root").Op(0x45).Trace();
    s.Get("this").Trace();
    s.Get("../b:nothing").Trace();
    EXPECT_THAT(Run(s, &b), ElementsAre("_level0.a", "_level0", "_level0.a.b", "undefined"));
}

// _root from a clip stops at the nearest clip on the way up whose own
// _lockroot is true; the level itself is never passed.
TEST(ClipPathsLockRoot, RootStopsAtTheNearestLockedClip) {
    const struct {
        const char* locked;  // the clip whose _lockroot is set, or null
        const char* root;    // _root as b sees it
    } cases[] = {{nullptr, "_level0"}, {"_level0.a", "_level0.a"}, {"_level0.a.b", "_level0.a.b"}, {"_level0", "_level0"}};
    for (const auto& c : cases) {
        cStage stage;
        cMachine vm{8, &stage};
        cFakeClip root{vm, "_level0", nullptr}, a{vm, "a", &root}, b{vm, "b", &a};
        stage.root = &root;
        cAssembler s;
        s.Get("_lockroot").Trace();
        if (c.locked) s.Get(c.locked).Push({"_lockroot", 1}).Op(0x4F);
        s.Set("_root.v", 7);
        s.Get("_root").Op(0x45).Trace();
        s.Get(std::string(c.root) + ".v").Trace();
        vm.RunActions(std::make_shared<const std::vector<uint8_t>>(s.Bytes()), b.ScriptObject());
        EXPECT_THAT(stage.traced, ElementsAre("false", c.root, "7")) << (c.locked ? c.locked : "none");
    }
}

TEST_F(ClipPaths, DisplayPropertiesGoThroughTheClip) {
    cAssembler s;
    s.Set("_root.a._x", 12);
    s.Push({"/a", 0}).Op(0x22).Trace();      // GetProperty(_x)
    s.Push({"a", 0, 30}).Op(0x23);           // SetProperty(_x)
    s.Get("a._X").Trace();
    Run(s, &root);
    EXPECT_THAT(stage.traced, ElementsAre("12", "30"));
    EXPECT_EQ(a.x, 30);
}

TEST_F(ClipPaths, FrameControlFollowsSetTarget) {
    cAssembler s;
    s.Raw(0x8B, {'/', 'a', 0}).Op(0x07);    // tellTarget("/a") stop()
    s.Raw(0x8B, {0}).Push({"intro"}).Raw(0x9F, {1});  // gotoAndPlay("intro") on the root
    s.Push({"a/b:3"}).Raw(0x9F, {0});        // gotoAndStop on a path
    Run(s, &root);
    EXPECT_FALSE(a.playing);
    EXPECT_EQ(root.frame, 4);
    EXPECT_TRUE(root.playing);
    EXPECT_EQ(b.frame, 2);
    EXPECT_FALSE(b.playing);
}

TEST_F(ClipPaths, ClipVariablesAndChildrenAsMembers) {
    cAssembler s;
    s.Set("count", 1);
    s.Get("a").Push({"b"}).Op(0x4E).Op(0x44).Trace();  // typeof a.b
    s.Get("count").Trace();
    EXPECT_THAT(Run(s, &root), ElementsAre("movieclip", "1"));
    EXPECT_EQ(vm.ToString(vm.GetMember(root.ScriptObject(), "count")), "1");
}

// Level names read their number the way the reference player does.
TEST(LevelNameTest, ReadsTheLeadingDigitsAndWrapsAt32Bits) {
    struct Case {
        const char* name;
        bool isLevel;
        int level;
    } cases[] = {
        {"_level0", true, 0},          {"_LEVEL3", true, 3},           {"_flash2", true, 2},
        {"_level", true, 0},           {"_level0a", true, 0},          {"_level4294967297", true, 1},
        {"_level2147483648", true, -1}, {"_level-1", true, -1},        {"_lev", false, 0},
        {"level0", false, 0},          {"_x", false, 0},
    };
    for (const Case& c : cases) {
        int level = 0;
        EXPECT_EQ(LevelName(c.name, level), c.isLevel) << c.name;
        if (c.isLevel) EXPECT_EQ(level, c.level) << c.name;
    }
}

}  // namespace
}  // namespace swf::test
