// Clips with a blend mode are drawn into a layer and blended into what lies
// beneath when the layer ends.
#include "swf/render/layer_stack.h"
#include "swf/render/render_fixture.h"
#include "swf/render/renderer.h"

#include <gtest/gtest.h>

namespace swf::test {
namespace {

using Kind = DrawCommand::Kind;

DrawCommand BeginLayer(BlendMode mode) {
    DrawCommand command;
    command.kind = Kind::BeginLayer;
    command.blendMode = uint8_t(mode);
    return command;
}

DrawCommand EndLayer() {
    DrawCommand command;
    command.kind = Kind::EndLayer;
    return command;
}

class LayerTest : public ::testing::Test {
protected:
    Shape redAll = SolidBox(0, 0, 400, 200, kRed);
    Shape greenLeft = SolidBox(0, 0, 200, 200, kGreen);
    Shape blackLeft = SolidBox(0, 0, 200, 200, kBlack);

    cPicture Run(std::vector<DrawCommand> commands) { return Draw({kWhite, std::move(commands)}, 20, 10); }
};

TEST_F(LayerTest, ALayerBlendsWithWhatWasDrawnBeforeIt) {
    cPicture picture = Run({ShapeCommand(redAll), BeginLayer(BlendMode::Difference), ShapeCommand(greenLeft),
                            EndLayer()});
    EXPECT_EQ(picture.At(5, 5), (Rgba{255, 255, 0, 255}));
    EXPECT_EQ(picture.At(15, 5), kRed);  // the layer is empty there
}

TEST_F(LayerTest, ShapesInsideALayerDrawOverEachOtherBeforeTheLayerBlends) {
    // Multiplied one by one, black then green would leave black; the layer
    // holds green alone by the time it is multiplied onto red.
    cPicture picture = Run({ShapeCommand(redAll), BeginLayer(BlendMode::Multiply), ShapeCommand(blackLeft),
                            ShapeCommand(greenLeft), EndLayer()});
    EXPECT_EQ(picture.At(5, 5), kBlack);  // red times green
    Shape whiteLeft = SolidBox(0, 0, 200, 200, kWhite);
    picture = Run({ShapeCommand(redAll), BeginLayer(BlendMode::Multiply), ShapeCommand(blackLeft),
                   ShapeCommand(whiteLeft), EndLayer()});
    EXPECT_EQ(picture.At(5, 5), kRed);
}

TEST_F(LayerTest, EraseCutsThroughItsParentLayerButLeavesTheStage) {
    Shape topLeft = SolidBox(0, 0, 200, 100, kBlack);
    cPicture picture = Run({ShapeCommand(redAll), BeginLayer(BlendMode::Layer), ShapeCommand(greenLeft),
                            BeginLayer(BlendMode::Erase), ShapeCommand(topLeft), EndLayer(), EndLayer()});
    EXPECT_EQ(picture.At(5, 2), kRed);    // green erased: the red below shows
    EXPECT_EQ(picture.At(5, 7), kGreen);  // outside the eraser
    picture = Run({ShapeCommand(redAll), BeginLayer(BlendMode::Erase), ShapeCommand(topLeft), EndLayer()});
    EXPECT_TRUE(picture.AllEqual(kRed));
}

TEST_F(LayerTest, AlphaKeepsItsParentLayerOnlyWhereItIsOpaque) {
    Shape halfTopLeft = SolidBox(0, 0, 200, 100, {0, 0, 0, 128});
    cPicture picture = Run({BeginLayer(BlendMode::Layer), ShapeCommand(greenLeft), BeginLayer(BlendMode::Alpha),
                            ShapeCommand(halfTopLeft), EndLayer(), EndLayer()});
    EXPECT_TRUE(Near(picture.At(5, 2), {127, 255, 127, 255})) << ::testing::PrintToString(picture.At(5, 2));
}

TEST_F(LayerTest, LayersNestedPastTheLimitDrawAsNormal) {
    std::vector<DrawCommand> commands{ShapeCommand(redAll)};
    const int depth = cLayerStack::kMostLayers + 3;
    for (int i = 0; i < depth; ++i) commands.push_back(BeginLayer(BlendMode::Difference));
    commands.push_back(ShapeCommand(greenLeft));
    for (int i = 0; i < depth; ++i) commands.push_back(EndLayer());
    cPicture picture = Run(commands);
    // Onto an empty layer a difference leaves green as it is, however often.
    EXPECT_EQ(picture.At(5, 5), (Rgba{255, 255, 0, 255}));
    EXPECT_EQ(picture.At(15, 5), kRed);
}

TEST_F(LayerTest, UnbalancedLayerCommandsAreHarmless) {
    cRenderer renderer;
    cPicture picture(20, 10);
    renderer.Render({kWhite, {EndLayer(), ShapeCommand(redAll), BeginLayer(BlendMode::Multiply),
                              ShapeCommand(greenLeft)}},
                    picture.Surface());
    EXPECT_EQ(picture.At(15, 5), kRed);
    // The next frame starts with no layer open, and the one left open is clear.
    renderer.Render({kWhite, {BeginLayer(BlendMode::Normal), EndLayer(), ShapeCommand(greenLeft)}},
                    picture.Surface());
    EXPECT_EQ(picture.At(5, 5), kGreen);
    EXPECT_EQ(picture.At(15, 5), kWhite);
}

TEST_F(LayerTest, ALayerSpaceIsClearedForTheNextLayer) {
    cPicture picture = Run({ShapeCommand(redAll), BeginLayer(BlendMode::Difference), ShapeCommand(greenLeft),
                            EndLayer(), BeginLayer(BlendMode::Difference), EndLayer()});
    EXPECT_EQ(picture.At(5, 5), (Rgba{255, 255, 0, 255}));
}

}  // namespace
}  // namespace swf::test
