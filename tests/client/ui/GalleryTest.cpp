// Builds one of every widget over a game-like backdrop at three window sizes and saves a screenshot of each into
// the build folder (gallery-800x600.png, ...), to be looked at: the interface must read well and look like one
// dark, modern game interface at every size.
#include "HudScene.h"
#include "UiTestSupport.h"

#include "client/ui/Ui.h"

#include <SFML/Graphics.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Saves screenshots of the GUI for visual checking. shoot opens a borderless window of the given
// size, makes two round gradient icons with makeIcon and loads a title font, and passes them in
// GalleryAssets to buildGallery, which lays the widgets out in three columns scaled to the window.
// It then uses clicks, a mouse move and one second of time to open the combo list, focus a field
// and show a tool tip. Next it draws drawBackdrop under the GUI and copies the window into a PNG.
// shootHud does the same for the HUD scene, and the test runs everything only when a display
// exists.
sf::Texture makeIcon(sf::Color inner, sf::Color outer)
{
    sf::Image image;
    // Pixels farther than 30 from the centre are never written, so they stay transparent and the
    // icon is a disc.
    image.create(64, 64, sf::Color::Transparent);
    for (unsigned y = 0; y < 64; ++y) {
        for (unsigned x = 0; x < 64; ++x) {
            // The centre is 31.5 because pixel indices run 0 to 63, which makes the disc symmetric
            // on the grid.
            const float dx = static_cast<float>(x) - 31.5f;
            const float dy = static_cast<float>(y) - 31.5f;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d < 30.f) {
                // t is 0 at the centre and just under 1 at the rim, and each channel blends
                // linearly from inner to outer; for red 255 to 200 at d = 15, t = 0.5 gives 227.5,
                // which is truncated to 227, and alpha takes sf::Color's default of 255.
                const float t = d / 30.f;
                image.setPixel(x, y, sf::Color(static_cast<sf::Uint8>(inner.r + (outer.r - inner.r) * t),
                                               static_cast<sf::Uint8>(inner.g + (outer.g - inner.g) * t),
                                               static_cast<sf::Uint8>(inner.b + (outer.b - inner.b) * t)));
            }
        }
    }
    sf::Texture texture;
    texture.loadFromImage(image);
    // Smoothing filters the 64-pixel texture linearly when it is drawn at 56 pixels or scaled
    // inside a button.
    texture.setSmooth(true);
    return texture;
}

void drawBackdrop(sf::RenderTarget& target)
{
    // Sizes come from the target's pixel size, so the backdrop fills the window at every
    // resolution.
    const sf::Vector2f size(target.getSize());
    // SFML blends the four corner colours across the single quad, which gives a diagonal gradient.
    sf::VertexArray sky(sf::Quads, 4);
    sky[0] = sf::Vertex({0, 0}, sf::Color(24, 44, 58));
    sky[1] = sf::Vertex({size.x, 0}, sf::Color(30, 38, 64));
    sky[2] = sf::Vertex({size.x, size.y}, sf::Color(14, 18, 26));
    sky[3] = sf::Vertex({0, size.y}, sf::Color(18, 30, 30));
    target.draw(sky);
    // An isometric field of tiles, as the battle map would show under the interface.
    sf::VertexArray tiles(sf::Quads);
    const float w = 64.f;
    const float h = 32.f;
    // Both loops start two tiles early and end two tiles late so that clipped diamonds cover the
    // edges; at 800x600, gy runs from -2 to 19 (600 / 32 = 18.75, truncated to 18, plus 2) and gx
    // from -2 to 13.
    for (int gy = -2; gy < static_cast<int>(size.y / h) + 2; ++gy) {
        for (int gx = -2; gx < static_cast<int>(size.x / w) + 2; ++gx) {
            // Rows step down by half a tile height, and every row with a non-zero remainder is
            // shifted by half a width (negative odd rows too, since -1 % 2 is -1), so the diamonds
            // interlock.
            const float cx = static_cast<float>(gx) * w + (gy % 2 != 0 ? w / 2 : 0);
            const float cy = static_cast<float>(gy) * h / 2 + size.y * 0.1f;
            // For non-negative gx and gy this selects one of five shades from 60 to 92 in steps of
            // 8; gx = 1 and gy = 1 give 20 % 5 = 0, so the shade is 60.
            const int shade = 60 + ((gx * 7 + gy * 13) % 5) * 8;
            const sf::Color color(static_cast<sf::Uint8>(shade - 20), static_cast<sf::Uint8>(shade + 10),
                                  static_cast<sf::Uint8>(shade - 30));
            // Each corner is pulled one pixel towards the centre, which leaves a thin line of sky
            // between neighbouring tiles.
            tiles.append(sf::Vertex({cx, cy - h / 2 + 1}, color));
            tiles.append(sf::Vertex({cx + w / 2 - 1, cy}, color));
            tiles.append(sf::Vertex({cx, cy + h / 2 - 1}, color));
            tiles.append(sf::Vertex({cx - w / 2 + 1, cy}, color));
        }
    }
    target.draw(tiles);
}

// buildGallery dereferences title without checking it, so it must point to a loaded font that
// stays alive while the widgets draw.
struct GalleryAssets {
    ui::Texture fire;
    ui::Texture frost;
    const sf::Font* title = nullptr;
};

// Three equal columns with four margins; at 800 px, margin = round(16) = 16 and column =
// round((800 - 64) / 3) = 245, so the columns start at x 16, 277 and 538.
void buildGallery(ui::Gui& gui, sf::Vector2f size, const GalleryAssets& assets)
{
    const float W = size.x;
    const float H = size.y;
    const float margin = std::round(W * 0.02f);
    const float column = std::round((W - 4 * margin) / 3.f);
    // The content starts at y 64, below the tab strip, which is placed at y 14 with a height of
    // 34.
    const float top = 64.f;

    auto tabs = ui::Tabs::create();
    tabs->setInheritedFont(*assets.title);
    tabs->setTextSize(16);
    tabs->setTabHeight(34);
    for (const char* name : {"En direct", "Rediffusions", "Équipes", "Tournoi"})
        tabs->add(name, false);
    // Selection is by caption, so the string must match one of the captions added above.
    tabs->select("Équipes");
    tabs->setPosition(margin, 14.f);
    gui.add(tabs);

    auto header = ui::Label::create("Tour 3 - Ysa - 27 s");
    header->setInheritedFont(*assets.title);
    header->setTextSize(24);
    header->getRenderer()->setTextColor(sf::Color(120, 255, 120));
    header->getRenderer()->setTextOutlineThickness(2);
    // getSize is read after the font and text size are set, so the header's right edge lands one
    // margin from the window edge.
    header->setPosition(W - margin - header->getSize().x, 16.f);
    gui.add(header);

    // Left column: a form.
    auto form = ui::Panel::create({column, H - top - margin});
    form->setPosition(margin, top);
    form->getRenderer()->setBorders(ui::Borders(1));
    // shoot finds this panel by the name "form".
    gui.add(form, "form");
    auto formTitle = ui::Label::create("Connexion");
    formTitle->setInheritedFont(*assets.title);
    formTitle->setTextSize(20);
    formTitle->getRenderer()->setTextColor(sf::Color(255, 215, 0));
    formTitle->setPosition(16, 12);
    form->add(formTitle);
    // Fields span the column less a 16-pixel inset on each side.
    const float field = column - 32;
    float y = 52;
    // Each row puts its caption at y and the widget 22 px lower, then moves y past both plus a 12
    // px gap; the first row has its caption at 52 and its widget at 74, and the next row starts at
    // 52 + 22 + 30 + 12 = 116.
    const auto addRow = [&](const char* caption, const ui::Widget::Ptr& widget, float height) {
        auto label = ui::Label::create(caption);
        label->getRenderer()->setTextColor(sf::Color(200, 204, 214));
        label->setPosition(16, y);
        form->add(label);
        widget->setPosition(16, y + 22);
        widget->setSize(field, height);
        form->add(widget);
        y += 22 + height + 12;
    };
    auto login = ui::EditBox::create();
    login->setText("Elowen");
    addRow("Nom d'utilisateur :", login, 30);
    auto password = ui::EditBox::create();
    password->setPasswordCharacter(U'*');
    password->setText("secret123");
    addRow("Mot de passe :", password, 30);
    auto server = ui::EditBox::create();
    // shoot recognises this field because it is the one EditBox whose default text is not empty.
    server->setDefaultText("192.168.1.10:12345");
    addRow("Serveur :", server, 30);
    auto combo = ui::ComboBox::create();
    for (const char* item : {"Poules + phase finale", "Double élimination", "Suisse", "Élimination directe"})
        combo->addItem(item, item);
    combo->setSelectedItemByIndex(0);
    // The list shows three of the four items at once.
    combo->setItemsToDisplay(3);
    addRow("Format :", combo, 30);
    auto connect = ui::Button::create("Connexion");
    connect->setPosition(16, y);
    // Each button takes half of the field less a 10 px gap, and the second starts at 16 + (field +
    // 10) / 2, so the gap between the two is exactly 10.
    connect->setSize((field - 10) / 2, 36);
    form->add(connect, "connect");
    auto training = ui::Button::create("Entraînement");
    training->getRenderer()->setBackgroundColor(sf::Color(255, 215, 0, 200));
    training->setPosition(16 + (field + 10) / 2, y);
    training->setSize((field - 10) / 2, 36);
    form->add(training);
    y += 46;
    auto disabled = ui::Button::create("Démarrer (indisponible)");
    disabled->setEnabled(false);
    disabled->setPosition(16, y);
    disabled->setSize(field, 32);
    form->add(disabled);
    y += 44;
    auto sound = ui::CheckBox::create("Sons et musique");
    sound->setChecked(true);
    sound->setSize(20, 20);
    sound->setPosition(16, y);
    form->add(sound);
    auto colorblind = ui::CheckBox::create("Mode daltonien");
    colorblind->setSize(20, 20);
    colorblind->setPosition(16, y + 30);
    form->add(colorblind);
    auto easy = ui::RadioButton::create("Facile");
    auto hard = ui::RadioButton::create("Difficile");
    easy->setPosition(16, y + 60);
    hard->setPosition(16 + field / 2, y + 60);
    form->add(easy);
    form->add(hard);
    // Both radio buttons share the form as parent, so only one of them can be checked there.
    hard->setChecked(true);

    // Middle column: a table and the combat log.
    const float middle = margin * 2 + column;
    auto list = ui::ListView::create();
    list->addColumn("Équipe", 0.4f * column);
    list->addColumn("Joueurs", 0.34f * column);
    // The last column is given width 0, and setExpandLastColumn lets it take whatever width is
    // left of the column.
    list->addColumn("Dispo.", 0, ui::HorizontalAlignment::Center);
    list->setExpandLastColumn(true);
    list->setShowVerticalGridLines(true);
    const char* teams[][3] = {{"Les Éclairs", "ecl1, ecl2", "oui"}, {"Braise", "aucun", "non"},
                              {"Les Corbeaux", "crow", "oui"},      {"Givre", "ysa, bram", "oui"},
                              {"Tempête", "storm", "non"},          {"Marée haute", "tide", "oui"},
                              {"Lune rousse", "moon", "oui"},       {"Ronces", "thorn", "non"},
                              {"Aube", "dawn", "oui"},              {"Crépuscule", "dusk", "oui"},
                              {"Vents", "gale", "non"}};
    for (const auto& row : teams)
        list->addItem({row[0], row[1], row[2]});
    list->setSelectedItem(1);
    list->setPosition(middle, top);
    // The list takes half the height below the tabs; at 600 px that is (600 - 64 - 16) * 0.5 =
    // 260, and the log fills the rest.
    list->setSize(column, std::round((H - top - margin) * 0.5f));
    gui.add(list);

    auto log = ui::ChatBox::create();
    log->setTextSize(14);
    log->setLinesLimit(200);
    log->getRenderer()->setBackgroundColor(sf::Color(20, 20, 30, 170));
    log->getRenderer()->setBorderColor(sf::Color(80, 80, 100));
    const std::pair<const char*, sf::Color> lines[] = {
        {"Ysa lance Boule de feu sur Bram (-18 PV).", sf::Color(255, 150, 90)},
        {"Bram est gelé pour 1 tour.", sf::Color(130, 195, 255)},
        {"Elowen se déplace (3 PM).", sf::Color(220, 220, 220)},
        {"Combinaison : gelé + brûlé, dégâts doublés sur la cible principale du sort !", sf::Color(255, 215, 0)},
        {"Tour 3 - au tour de Ysa.", sf::Color(120, 255, 120)},
        {"Kael pose un mur de ronces (30 PV).", sf::Color(170, 230, 160)},
    };
    // The six lines are added three times, 18 lines in all, well under the 200-line limit.
    for (int repeat = 0; repeat < 3; ++repeat) {
        for (const auto& [text, color] : lines)
            log->addLine(text, color);
    }
    // The log's top is taken from the list's actual height, so the two always stack with a single
    // margin between them.
    const float logTop = top + list->getSize().y + margin;
    log->setPosition(middle, logTop);
    log->setSize(column, H - logTop - margin);
    gui.add(log);

    // Right column: a scrolling panel with pictures, a picture button, a group and a window.
    const float right = margin * 3 + column * 2;
    // The scroll panel takes 42% of the height and the window takes the rest; at 600 px the panel
    // is round(520 * 0.42) = 218 high, and the window is round(520 * 0.58) - 16 - 40 = 246 high at
    // y 64 + 218 + 16 = 298.
    auto scroll = ui::ScrollablePanel::create({column, std::round((H - top - margin) * 0.42f)});
    scroll->setPosition(right, top);
    scroll->getRenderer()->setBorders(ui::Borders(1));
    gui.add(scroll);
    auto picture = ui::Picture::create(assets.fire);
    picture->setSize(56, 56);
    picture->setPosition(12, 12);
    auto tip = ui::Label::create("Boule de feu\n4 PA - portée 1-6\nRelance : 2 tour(s)");
    tip->setTextSize(14);
    tip->getRenderer()->setBackgroundColor(sf::Color(20, 20, 30, 235));
    tip->getRenderer()->setBorders(ui::Borders(1));
    tip->getRenderer()->setBorderColor(sf::Color(255, 215, 0));
    tip->getRenderer()->setPadding(ui::Padding(8));
    // This is the tool tip that shoot makes appear by hovering the "spell" picture.
    picture->setToolTip(tip);
    scroll->add(picture, "spell");
    auto frostPicture = ui::Picture::create(assets.frost);
    frostPicture->setSize(56, 56);
    frostPicture->setPosition(76, 12);
    // The dimmed frost icon and the number placed over it form one spell shown as cooling down.
    frostPicture->setOpacity(0.35f);
    scroll->add(frostPicture);
    auto cooldown = ui::Label::create("2");
    cooldown->setTextSize(34);
    cooldown->getRenderer()->setTextOutlineThickness(2);
    // The number is centred on the 56 px frost icon at x 76 by using its measured size: x = 76 +
    // (56 - width) / 2, and the same for y.
    cooldown->setPosition(76 + (56 - cooldown->getSize().x) / 2, 12 + (56 - cooldown->getSize().y) / 2);
    // Being disabled, the number takes no mouse input, so the picture under it still gets the
    // pointer.
    cooldown->setEnabled(false);
    scroll->add(cooldown);
    auto description = ui::Label::create(
        "Les sorts grisés avec un chiffre sont en relance : ils reviennent dans ce nombre de tours. Survolez une "
        "icône pour lire sa description complète.");
    // The text wraps at column - 40, and its wrapped height moves down the group and the list of
    // entries below it.
    description->setMaximumTextWidth(column - 40);
    description->getRenderer()->setTextColor(sf::Color(200, 204, 214));
    description->setPosition(12, 80);
    scroll->add(description);
    auto group = ui::Group::create({column - 40, 40});
    // The group sits 12 px below the description, which starts at y 80.
    group->setPosition(12, 92 + description->getSize().y);
    auto ping = ui::BitmapButton::create("Attaquez");
    ping->setImage(assets.fire);
    ping->setImageScaling(0.7f);
    ping->setSize(150, 40);
    ping->getRenderer()->setBackgroundColor(sf::Color(25, 25, 35, 225));
    ping->getRenderer()->setBackgroundColorHover(sf::Color(60, 60, 80, 240));
    ping->getRenderer()->setTextColorHover(sf::Color(255, 230, 150));
    ping->getRenderer()->setBorderColor(sf::Color(255, 215, 0));
    group->add(ping);
    scroll->add(group);
    for (int i = 0; i < 8; ++i) {
        auto entry = ui::Label::create("Haut fait " + std::to_string(i + 1) + " : premier sang");
        entry->getRenderer()->setTextColor(sf::Color(255, 205, 90));
        // The entries begin 12 px below the group (which ends at 92 + h + 40) and are 26 px apart.
        entry->setPosition(12, 144 + description->getSize().y + 26.f * static_cast<float>(i));
        scroll->add(entry);
    }

    auto window = ui::ChildWindow::create("Talents de tournoi");
    window->setTitleTextSize(16);
    window->setSize(column, std::round((H - top - margin) * 0.58f) - margin - 40);
    window->setPosition(right, top + scroll->getSize().y + margin);
    window->getRenderer()->setBorders(ui::Borders(2));
    window->getRenderer()->setBorderColor(sf::Color(255, 215, 0));
    gui.add(window);
    auto explanation = ui::Label::create(
        "Un talent gagné par match joué dans le tournoi. Ils se choisissent avant chaque match.");
    explanation->setMaximumTextWidth(column - 28);
    explanation->getRenderer()->setTextColor(sf::Color(220, 220, 220));
    explanation->setPosition(14, 10);
    window->add(explanation);
    auto chosen = ui::Button::create("Vigueur");
    chosen->getRenderer()->setBackgroundColor(sf::Color(255, 215, 0));
    chosen->getRenderer()->setBackgroundColorHover(sf::Color(255, 225, 80));
    chosen->setPosition(14, 20 + explanation->getSize().y);
    // The width is capped at 150 px or half of column - 38; at 800 px that is 103.5. The second
    // button sits 10 px to its right at the same width.
    chosen->setSize(std::min(150.f, (column - 38) / 2), 34);
    window->add(chosen);
    auto other = ui::Button::create("Célérité");
    other->getRenderer()->setBackgroundColor(sf::Color(235, 235, 235));
    other->getRenderer()->setBackgroundColorHover(sf::Color(255, 255, 255));
    other->setPosition(24 + chosen->getSize().x, 20 + explanation->getSize().y);
    other->setSize(chosen->getSize().x, 34);
    window->add(other);

    auto box = ui::MessageBox::create(
        "Abandonner", "Abandonner le combat ? Votre équipe perd le combat.\nSi votre coéquipier est connecté, il doit "
                      "confirmer dans les 30 s.");
    box->addButton("Abandonner");
    box->addButton("Annuler");
    // The layout string centres the message box within its parent.
    box->setPosition("(&.size - size) / 2");
    gui.add(box);
}

void shoot(unsigned width, unsigned height)
{
    // With no border or title bar, the drawable area is exactly width by height.
    sf::RenderWindow window(sf::VideoMode(width, height), "Galerie", sf::Style::None);
    ui::Gui gui(window);
    gui.setFont(uitest::font());
    sf::Font title;
    // An ASSERT inside a void helper only returns from shoot, so the test goes on with the next
    // size.
    ASSERT_TRUE(title.loadFromFile("/usr/share/fonts/truetype/play/Play-Bold.ttf") ||
                title.loadFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"));
    GalleryAssets assets;
    assets.fire = makeIcon(sf::Color(255, 230, 120), sf::Color(200, 60, 20));
    assets.frost = makeIcon(sf::Color(220, 245, 255), sf::Color(40, 110, 210));
    assets.title = &title;
    const sf::Vector2f size(static_cast<float>(width), static_cast<float>(height));
    buildGallery(gui, size, assets);

    // States worth seeing: an open list, a focused field, a tool tip.
    auto form = gui.get<ui::Panel>("form");
    ASSERT_TRUE(form);
    const auto& children = form->getWidgets();
    std::shared_ptr<ui::ComboBox> combo;
    std::shared_ptr<ui::EditBox> server;
    // The loop keeps the last ComboBox and the last EditBox with a default text; the form holds
    // exactly one of each.
    for (const auto& child : children) {
        if (auto c = std::dynamic_pointer_cast<ui::ComboBox>(child))
            combo = c;
        if (auto e = std::dynamic_pointer_cast<ui::EditBox>(child); e && e->getDefaultText() != "")
            server = e;
    }
    ASSERT_TRUE(combo && server);
    // The centre is in window pixels, from the absolute position, which is what the synthetic
    // click and move events expect.
    const auto center = [](const ui::Widget::Ptr& w) {
        const sf::Vector2f p = w->getAbsolutePosition() + w->getSize() / 2.f;
        return sf::Vector2i(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // The field is clicked before the combo, so the combo's list is opened last and is still open
    // when the test asserts it.
    const sf::Vector2i fieldAt = center(server);
    uitest::click(gui, fieldAt.x, fieldAt.y);
    const sf::Vector2i comboAt = center(combo);
    uitest::click(gui, comboAt.x, comboAt.y);
    ASSERT_TRUE(combo->isListOpen());
    const sf::Vector2i spellAt = center(gui.get("spell"));
    gui.handleEvent(uitest::mouseMove(spellAt.x, spellAt.y));
    // A mouse move onto the picture followed by one second of GUI time brings up the tool tip,
    // which the assertion then confirms.
    gui.updateTime(sf::seconds(1));
    ASSERT_TRUE(gui.getShownToolTip());

    window.clear();
    drawBackdrop(window);
    gui.draw();
    sf::Texture capture;
    ASSERT_TRUE(capture.create(width, height));
    // The frame is copied from the window before display() swaps the buffers.
    capture.update(window);
    const std::string path = uitest::outputPath("gallery-" + std::to_string(width) + "x" + std::to_string(height) + ".png");
    EXPECT_TRUE(capture.copyToImage().saveToFile(path));
    window.display();
    // Batching: far fewer draw calls than widgets.
    std::printf("%ux%u: %u draw calls\n", width, height, gui.getDrawCallCount());
}

} // namespace

// This mirrors shoot for the HUD scene at 1280x720; the pointer is moved to (1280 / 2 - 352 + 36,
// 720 - 54) = (324, 666) before one second of time passes.
void shootHud()
{
    sf::RenderWindow window(sf::VideoMode(1280, 720), "HUD", sf::Style::None);
    ui::Gui gui(window);
    // The holder builds the HUD into gui and keeps it alive until the function returns.
    uitest::HudSceneHolder scene(gui);
    gui.handleEvent(uitest::mouseMove(1280 / 2 - 352 + 36, 720 - 54));
    gui.updateTime(sf::seconds(1));
    window.clear();
    drawBackdrop(window);
    gui.draw();
    sf::Texture capture;
    ASSERT_TRUE(capture.create(1280, 720));
    capture.update(window);
    EXPECT_TRUE(capture.copyToImage().saveToFile(uitest::outputPath("gallery-hud-1280x720.png")));
    window.display();
}

TEST(Gallery, everyWidgetAtThreeWindowSizesIsSavedAsScreenshot)
{
    // Opening a window needs a display, so the test is skipped where none is available.
    if (!uitest::hasDisplay())
        GTEST_SKIP() << "no display";
    shoot(800, 600);
    shoot(1280, 720);
    shoot(1920, 1080);
    shootHud();
}
