#pragma once

#include "client/ui/Label.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/String.hpp>

#include <vector>

// The room a window leaves around the parts of the heads-up display placed so far, and a search in it for the
// free texts (turn header, match title, zone line, surrender banner, toast, hint line). A text keeps its usual
// place while nothing is there; otherwise it wraps into the gap beside what is in the way, or moves past it, as
// near its usual place as the window allows. Every layout runs the search, which is once a frame: a text whose
// text and surroundings are unchanged is put back where the last search put it, without measuring anything.
class HudRoom {
public:
    enum class Direction { Down, Up };

    // What a free text is to the player, which tells what it gives way to.
    enum class Kind {
        // Where the fight stands (turn header, match title, zone line): it keeps its place over the map.
        Heading,
        // What happens now (a toast, the hint line): it keeps off the fighters where the window has room.
        Passing,
        // A question the player must answer in time (a teammate's surrender request): it keeps off the fighters
        // too, and its lines stay whole and at their size, so it goes past a gap narrower than its widest line.
        Request,
    };

    // What one text's last search was asked and found.
    struct Memo {
        std::vector<float> inputs;
        sf::String text;
        float wrap = 0;
        sf::Vector2f position;
        // The text size the label was given, and the one it was shown at where no place held it at that size.
        unsigned usualSize = 0;
        unsigned shownSize = 0;
    };

    // Texts that have to move keep inside `area` and this far from the parts around them.
    static constexpr float kGap = 8;
    // Narrower than this, a wrapped text would be more lines than words.
    static constexpr float kNarrowest = 160;
    // Where no place holds a text at its size, it may shrink to this share of it rather than cover another part.
    static constexpr float kSmallestShare = 0.6f;

    explicit HudRoom(const sf::FloatRect& area);

    // A shown widget of some size becomes a part that later texts keep clear of.
    void take(const ui::Widget& widget);
    void take(const sf::FloatRect& place);
    bool isFree(const sf::FloatRect& place) const;
    // Where the fighters stand in the window (bodies and name plates): the texts that speak of the moment keep off
    // them where the window has room, and cover them where it has none rather than another part.
    void keepOff(const std::vector<sf::FloatRect>& fighters);
    // Moves `box` sideways, as little as it can, to a place inside the area that meets nothing taken; false when
    // its height of the window has none.
    bool slide(sf::FloatRect& box) const;

    // Places `label` with its top at `top` and its centre at `centreX` when that meets nothing taken; otherwise at
    // the nearest free place (further down or further up, as `direction` says), narrowed to the gap it finds
    // there. A text of the `Passing` or `Request` kind looks for such a place off the fighters first. When the
    // window has no place at the label's size, its text shrinks until one holds it (a request's never does); when
    // none does, the label keeps its usual place and size. The label's place is taken in turn.
    void place(ui::Label& label, float centreX, float top, Direction direction, Memo& memo,
               Kind kind = Kind::Heading);

private:
    bool search(ui::Label& label, float centreX, float top, Direction direction, const std::vector<sf::FloatRect>& parts,
                bool wholeLines) const;
    // Free stretches of the area's width between the `parts` that reach into [top, bottom).
    std::vector<sf::Vector2f> freeSpans(float top, float bottom, const std::vector<sf::FloatRect>& parts) const;

    sf::FloatRect area_;
    std::vector<sf::FloatRect> taken_;
    std::vector<sf::FloatRect> fighters_;
};
