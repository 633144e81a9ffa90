/*
 * Exercises the isometric renderer against a real window. It covers the starting settings, the
 * listener list, and how deliverEvent turns mouse presses into cell reports before passing each
 * raw event on. It also covers the once-a-frame pointer report from render, the character views
 * kept per model, see-through holes, the view chosen by default or by a Camera, and when the
 * water-reflection texture appears. Each fixture test shares a 640 x 480 borderless window and a 6
 * x 5 map, and is skipped when no display is present.
 */
#include "client/render/IsometricRenderer.h"

#include "BattleEngineLib/content/Map.h"
#include "client/render/BaseCharacterModel.h"
#include "client/render/Camera.h"
#include "client/render/CharacterModelFactory.h"
#include "client/render/IsoProjection.h"
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using sk::IsometricRenderer;

// Logs each listener call as a line of text, so a test can compare both which calls came and their
// order against an expected list.
struct Recorder : sk::RendererEventListener {
    virtual ~Recorder() = default;
    std::vector<std::string> log;
    void onCellClicked(int x, int y) override { log.push_back("click " + cell(x, y)); }
    void onCellHovered(int x, int y) override { log.push_back("hover " + cell(x, y)); }
    void onNoCellHovered() override { log.push_back("no cell"); }
    void onCellMiddleClicked(int x, int y) override { log.push_back("middle " + cell(x, y)); }
    void onCellPressed(int x, int y) override { log.push_back("press " + cell(x, y)); }
    void onEvent(const sf::Event& event) override { log.push_back("event " + std::to_string(event.type)); }
    static std::string cell(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
};

// Builds a press of the given button at window pixel (x, y), with the other event fields left
// zeroed.
sf::Event press(sf::Mouse::Button button, int x, int y)
{
    sf::Event e{};
    e.type = sf::Event::MouseButtonPressed;
    e.mouseButton = {button, x, y};
    return e;
}

class IsometricRendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp means the test body never runs without a display, so the window
        // pointer is never used while null.
        if (!rendertest::hasDisplay()) {
            GTEST_SKIP() << "needs a display";
        }
        window = std::make_unique<sf::RenderWindow>(sf::VideoMode(640, 480), "Skarnel", sf::Style::None);
    }

    std::unique_ptr<sf::RenderWindow> window;
    // Six cells wide by five high: the default view later centres on (2.5, 2), the middle of this
    // map.
    sk::Map map{6, 5, 901};
};

TEST_F(IsometricRendererTest, newRendererHasTheDocumentedSettings)
{
    const IsometricRenderer renderer(window.get());
    EXPECT_EQ(renderer.window, window.get());
    EXPECT_EQ(renderer.colorator, nullptr);
    EXPECT_FLOAT_EQ(renderer.textScale, 1.0f);
    EXPECT_TRUE(renderer.seeThroughEnabled);
    EXPECT_FLOAT_EQ(renderer.time, 0.0f);
    EXPECT_FALSE(renderer.cameraMode);
    EXPECT_FLOAT_EQ(renderer.zoom, 1.0f);
    // Reflections follow the liquid shader.
    EXPECT_EQ(renderer.reflections().enabled(), renderer.liquidShaderLoaded());
    EXPECT_EQ(renderer.reflections().target(), nullptr);
}

TEST_F(IsometricRendererTest, listenersAreKeptOnceInRegistrationOrder)
{
    IsometricRenderer renderer(window.get());
    Recorder a;
    Recorder b;
    renderer.addListener(&a);
    renderer.addListener(&b);
    // Adding the same listener again keeps a single entry at its first place.
    renderer.addListener(&a);
    ASSERT_EQ(renderer.listeners().size(), 2u);
    EXPECT_EQ(renderer.listeners()[0], &a);
    renderer.removeListener(&a);
    ASSERT_EQ(renderer.listeners().size(), 1u);
    EXPECT_EQ(renderer.listeners()[0], &b);
}

TEST_F(IsometricRendererTest, pressesOverTheMapBecomeCellReportsThenEveryEventIsPassedOn)
{
    IsometricRenderer renderer(window.get());
    Recorder recorder;
    renderer.addListener(&recorder);
    const std::string pressed = "event " + std::to_string(sf::Event::MouseButtonPressed);
    // The default view shows map pixels 1:1.
    const sf::Vector2f cell32 = sk::isoProject(3, 2);
    // isoProject(3, 2) is (120, 180), so presses at this pixel land on the centre of cell (3, 2).
    const int px = static_cast<int>(cell32.x);
    const int py = static_cast<int>(cell32.y);

    struct Case {
        sf::Event event{};
        std::vector<std::string> expected;
    };
    // Cell reports come before the raw event. A middle press first reports hovering the cell, and
    // a right press gives no cell report at all.
    const Case cases[] = {
        {press(sf::Mouse::Left, px, py), {"click 3,2", pressed}},
        {press(sf::Mouse::Middle, px, py), {"hover 3,2", "middle 3,2", pressed}},
        {press(sf::Mouse::Right, px, py), {pressed}},
        // Outside the map: no cell, but the event still goes out.
        {press(sf::Mouse::Left, 630, 5), {pressed}},
        {press(sf::Mouse::Middle, 630, 5), {pressed}},
    };
    // The log is emptied before each case so that each expected list covers one delivered event
    // only.
    for (const Case& c : cases) {
        recorder.log.clear();
        renderer.deliverEvent(map, c.event);
        EXPECT_EQ(recorder.log, c.expected);
    }
}

// A left press is a click only while the window has the focus, as it stands at that press: the focus events
// of the same pump count.
TEST_F(IsometricRendererTest, aLeftPressClicksOnlyWithTheFocusItComesWith)
{
    IsometricRenderer renderer(window.get());
    Recorder recorder;
    renderer.addListener(&recorder);
    const sf::Vector2f cell32 = sk::isoProject(3, 2);
    const sf::Event left = press(sf::Mouse::Left, static_cast<int>(cell32.x), static_cast<int>(cell32.y));
    sf::Event lost{};
    lost.type = sf::Event::LostFocus;
    sf::Event gained{};
    gained.type = sf::Event::GainedFocus;
    const std::string pressed = "event " + std::to_string(sf::Event::MouseButtonPressed);

    // The focus events are logged too; clearing the log after them leaves only what the press
    // itself produced.
    renderer.deliverEvent(map, lost);
    recorder.log.clear();
    renderer.deliverEvent(map, left);
    EXPECT_EQ(recorder.log, std::vector<std::string>{pressed}) << "no click without the focus";

    renderer.deliverEvent(map, gained);
    recorder.log.clear();
    renderer.deliverEvent(map, left);
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"click 3,2", pressed})) << "the focusing click reaches the map";
}

// Once a frame the pointer is reported: the cell under it when it rests inside the window, over the map, with the
// focus; no cell otherwise, also where the view goes on over the map past the window's edge.
TEST_F(IsometricRendererTest, eachFrameTellsTheCellUnderThePointerOrThatThereIsNone)
{
    IsometricRenderer renderer(window.get());
    Recorder recorder;
    renderer.addListener(&recorder);
    const sf::Vector2f cell32 = sk::isoProject(3, 2);
    // A view that puts the middle of cell (3, 2) ten pixels right of the window, at mid-height.
    sf::View pastTheRight = window->getDefaultView();
    // The centre x is 120 + 320 - 650 = -210. With a view 640 wide, the window's left edge shows
    // map x -530, so window pixel 650 shows map x 120, and mid-height 240 shows map y 180, the
    // centre of cell (3, 2).
    pastTheRight.setCenter(cell32.x + 320 - 650, cell32.y);

    struct Case {
        const char* name;
        sf::View view;
        IsometricRenderer::Pointer pointer;
        std::string expected;
    };
    const sf::View oneToOne = window->getDefaultView();
    const sf::Vector2i onCell(static_cast<int>(cell32.x), static_cast<int>(cell32.y));
    // Window rows run from 0 to 479 and columns start at 0, so y 480 and x -5 both lie outside the
    // window even though the map goes on there.
    const Case cases[] = {
        {"over a cell", oneToOne, {onCell, true}, "hover 3,2"},
        {"over a cell without the focus", oneToOne, {onCell, false}, "no cell"},
        {"inside the window off the map", oneToOne, {{630, 5}, true}, "no cell"},
        {"left of the window", oneToOne, {{-5, onCell.y}, true}, "no cell"},
        {"over the cell the view shows past the right edge", pastTheRight, {{650, 240}, true}, "no cell"},
        {"below the window", oneToOne, {{onCell.x, 480}, true}, "no cell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lambda holds a reference to the case, which lives through the whole iteration in
        // which render calls it.
        renderer.pointerSource = [&c] { return c.pointer; };
        window->setView(c.view);
        recorder.log.clear();
        renderer.render(map, {}, {}, 0.0f);
        std::vector<std::string> reports;
        // Raw events from the frame's pump are dropped, leaving only the pointer reports; each
        // frame must give exactly one.
        for (const std::string& line : recorder.log) {
            if (line.rfind("event", 0) != 0) {
                reports.push_back(line);
            }
        }
        EXPECT_EQ(reports, std::vector<std::string>{c.expected});
    }
}

TEST_F(IsometricRendererTest, closeEventClosesTheWindowAndIsPassedOn)
{
    IsometricRenderer renderer(window.get());
    Recorder recorder;
    renderer.addListener(&recorder);
    sf::Event closed{};
    closed.type = sf::Event::Closed;
    renderer.deliverEvent(map, closed);
    // The renderer shuts the window itself, and the listeners still receive the Closed event.
    EXPECT_FALSE(window->isOpen());
    EXPECT_EQ(recorder.log, std::vector<std::string>{"event " + std::to_string(sf::Event::Closed)});
    // A frame on a closed window draws nothing and does not fail.
    renderer.render(map, {}, {}, 0.016f);
}

TEST_F(IsometricRendererTest, viewsAreMadeOncePerModelAndLeaveTheirModelWithTheRenderer)
{
    // The model is made before the renderer and outlives it, so the last check sees the model
    // after the renderer's views are gone.
    auto model = sk::CharacterModelFactory::instance().create(&map, 1, 1, 2, 2);
    ASSERT_TRUE(model);
    {
        IsometricRenderer renderer(window.get());
        sk::CharacterView& view = renderer.viewFor(*model);
        // A second viewFor returns the same view, and that view is the model's only listener.
        EXPECT_EQ(&renderer.viewFor(*model), &view);
        EXPECT_EQ(renderer.viewCount(), 1u);
        EXPECT_EQ(model->listeners().size(), 1u);
    }
    // Destroying the renderer unhooks its views from the model.
    EXPECT_TRUE(model->listeners().empty());
}

// The effects gallery rebuilds its models while its renderer lives on: a
// forgotten model has no view left listening to it, and a new model gets a
// fresh view.
TEST_F(IsometricRendererTest, forgettingAModelDestroysItsViewSoTheModelCanGo)
{
    IsometricRenderer renderer(window.get());
    auto first = sk::CharacterModelFactory::instance().create(&map, 2, 1, 1, 1);
    auto other = sk::CharacterModelFactory::instance().create(&map, 3, 2, 4, 3);
    first->name = "Aline";
    // Rendering creates one view for each drawn model.
    renderer.render(map, {first.get(), other.get()}, {}, 0.016f);
    ASSERT_EQ(renderer.viewCount(), 2u);

    renderer.forgetModel(*first);
    EXPECT_EQ(renderer.viewCount(), 1u);
    EXPECT_TRUE(first->listeners().empty());
    EXPECT_EQ(other->listeners().size(), 1u);
    // The model is destroyed only after its view is gone, so no view is left listening to a freed
    // model.
    first.reset();

    // Forgetting a model twice, or one never drawn, changes nothing.
    auto stranger = sk::CharacterModelFactory::instance().create(&map, 4, 2, 0, 0);
    renderer.forgetModel(*stranger);
    renderer.forgetModel(*other);
    renderer.forgetModel(*other);
    // Forgetting `other` removed its view even though the model itself stays alive.
    EXPECT_EQ(renderer.viewCount(), 0u);

    auto rebuilt = sk::CharacterModelFactory::instance().create(&map, 2, 1, 1, 1);
    // Both models get a new view here: `other` because its old view was forgotten, and the rebuilt
    // model because it is new.
    renderer.render(map, {rebuilt.get(), other.get()}, {}, 0.016f);
    EXPECT_EQ(renderer.viewCount(), 2u);
    EXPECT_EQ(rebuilt->listeners().size(), 1u);
}

TEST_F(IsometricRendererTest, deadCharactersGetNoViewUpdateNorHole)
{
    IsometricRenderer renderer(window.get());
    auto alive = sk::CharacterModelFactory::instance().create(&map, 1, 1, 1, 1);
    auto dead = sk::CharacterModelFactory::instance().create(&map, 4, 2, 3, 3);
    // A character with zero hit points counts as dead here.
    dead->hp = 0;
    renderer.render(map, {alive.get(), dead.get()}, {}, 0.016f);
    ASSERT_EQ(renderer.seeThroughHoles().size(), 1u);
    // The single hole belongs to the living character at (1, 1), on diagonal 1 + 1 = 2.
    EXPECT_EQ(renderer.seeThroughHoles()[0].diagonal, 2);
    EXPECT_EQ(renderer.viewCount(), 1u);

    renderer.seeThroughEnabled = false;
    renderer.render(map, {alive.get(), dead.get()}, {}, 0.016f);
    // With see-through off, no holes are listed, even for living characters.
    EXPECT_TRUE(renderer.seeThroughHoles().empty());
}

TEST_F(IsometricRendererTest, viewIsCentredOnTheMapOrSetByTheCamera)
{
    IsometricRenderer renderer(window.get());
    renderer.render(map, {}, {}, 0.0f);
    // isoProject(2.5, 2) is (90, 165), and the view has the window's size, so map pixels are shown
    // one to one.
    EXPECT_EQ(window->getView().getCenter(), sk::isoProject(2.5f, 2.0f));
    EXPECT_EQ(window->getView().getSize(), sf::Vector2f(640, 480));

    sk::Camera camera;
    camera.centerOnMap(map.width, map.height);
    camera.center = {100, 50};
    // Zoom multiplies the view size: 640 x 1.5 = 960 and 480 x 1.5 = 720, so more of the map fits
    // in the window.
    camera.setZoom(1.5f);
    camera.applyTo(renderer);
    renderer.render(map, {}, {}, 0.0f);
    EXPECT_EQ(window->getView().getCenter(), sf::Vector2f(100, 50));
    EXPECT_EQ(window->getView().getSize(), sf::Vector2f(960, 720));
}

TEST_F(IsometricRendererTest, mapWithoutLiquidNeverMakesTheReflectionTexture)
{
    IsometricRenderer renderer(window.get());
    // Reflections are enabled only when the liquid shader has loaded, so without it there is
    // nothing to check.
    if (!renderer.liquidShaderLoaded()) {
        GTEST_SKIP() << "no liquid shader on this display";
    }
    renderer.render(map, {}, {}, 0.0f);
    EXPECT_EQ(renderer.reflections().target(), nullptr);
    EXPECT_FALSE(renderer.reflections().drawn());

    sk::Map wet(6, 5, 902);
    // A single water tile is enough to make the reflection texture.
    wet.setTile(2, 2, "water");
    wet.setTile(2, 3, "stone");
    renderer.render(wet, {}, {}, 0.0f);
    ASSERT_NE(renderer.reflections().target(), nullptr);
    // The texture takes the window's size, 640 x 480.
    EXPECT_EQ(renderer.reflections().target()->getSize(), window->getSize());
    EXPECT_TRUE(renderer.reflections().drawn());

    // Back on a dry map the texture stays, but nothing is drawn into it.
    renderer.render(map, {}, {}, 0.0f);
    EXPECT_NE(renderer.reflections().target(), nullptr);
    EXPECT_FALSE(renderer.reflections().drawn());
}

} // namespace
