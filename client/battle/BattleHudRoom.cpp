/*
 * Finds room for free texts around the widgets already laid out in a window area. Parts enter
 * through take(), fighters through keepOff(), and every place() call takes the label it placed, so
 * a text placed earlier keeps its spot and later texts move around it. place() reuses the answer
 * cached in a Memo when nothing changed; otherwise it runs search() over the taken parts and
 * fighters, then over the parts alone, then at smaller text sizes, and finally falls back to a
 * clamped usual place. search() and slide() both cut the area's width into free spans with
 * freeSpans() and try them nearest to the wanted centre first.
 */
#include "client/battle/BattleHudRoom.h"

#include <algorithm>
#include <cmath>

namespace {

// True when inner lies wholly inside outer; shared edges count as inside.
bool within(const sf::FloatRect& inner, const sf::FloatRect& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top &&
           inner.left + inner.width <= outer.left + outer.width &&
           inner.top + inner.height <= outer.top + outer.height;
}

// How far x lies outside a span stored as (left, right), zero inside it: for span (100, 300), x =
// 50 and x = 350 both give 50.
float distance(const sf::Vector2f& span, float x)
{
    return x < span.x ? span.x - x : x > span.y ? x - span.y : 0.f;
}

} // namespace

HudRoom::HudRoom(const sf::FloatRect& area) : area_(area) {}

// Hidden widgets and widgets with no width or height take no room.
void HudRoom::take(const ui::Widget& widget)
{
    const sf::Vector2f size = widget.getSize();
    if (widget.isVisible() && size.x > 0 && size.y > 0)
        take(sf::FloatRect(widget.getPosition(), size));
}

void HudRoom::take(const sf::FloatRect& place)
{
    taken_.push_back(place);
}

// SFML's intersects needs a positive overlap, so a place that only touches a taken edge is still
// free.
bool HudRoom::isFree(const sf::FloatRect& place) const
{
    return std::none_of(taken_.begin(), taken_.end(), [&](const sf::FloatRect& part) { return part.intersects(place); });
}

// Only taken parts count here, not the fighters.
bool HudRoom::slide(sf::FloatRect& box) const
{
    if (within(box, area_) && isFree(box))
        return true;
    const float centre = box.left + box.width / 2;
    std::vector<sf::Vector2f> spans = freeSpans(box.top, box.top + box.height, taken_);
    // Spans come out of freeSpans left to right; the stable sort keeps that order between spans
    // equally far from the centre, so a tie goes to the left one.
    std::stable_sort(spans.begin(), spans.end(), [centre](const sf::Vector2f& a, const sf::Vector2f& b) {
        return distance(a, centre) < distance(b, centre);
    });
    for (const sf::Vector2f& span : spans) {
        if (span.y - span.x < box.width)
            continue;
        sf::FloatRect moved = box;
        // Moves the box as little as possible into the span: with span (400, 700) and a width of
        // 120, a box at left 250 goes to 400 and one at 650 to 580.
        moved.left = std::clamp(box.left, span.x, span.y - box.width);
        if (within(moved, area_) && isFree(moved)) {
            box = moved;
            return true;
        }
    }
    return false;
}

void HudRoom::keepOff(const std::vector<sf::FloatRect>& fighters)
{
    // Replaces the whole list; an empty list turns off the fighter pass in place().
    fighters_ = fighters;
}

void HudRoom::place(ui::Label& label, float centreX, float top, Direction direction, Memo& memo, Kind kind)
{
    // A hidden label drops its wrap and goes back to its usual place, but takes no room.
    if (!label.isVisible()) {
        label.setMaximumTextWidth(0);
        label.setPosition(centreX - label.getSize().x / 2, top);
        return;
    }
    // A text shrunk for want of room starts again from the size it was given.
    if (memo.shownSize != 0 && memo.shownSize != memo.usualSize && label.getTextSize() == memo.shownSize)
        label.setTextSize(memo.usualSize);
    // Read after the reset above, so a size the caller changed since the last call becomes the new
    // usual size.
    const unsigned usualSize = label.getTextSize();
    const bool offFighters = kind != Kind::Heading && !fighters_.empty();
    const bool wholeLines = kind == Kind::Request;
    // Everything the result depends on apart from the text, which is compared separately; if any
    // value differs, the cached place cannot be reused.
    std::vector<float> inputs{area_.left,
                              area_.top,
                              area_.width,
                              area_.height,
                              centreX,
                              top,
                              direction == Direction::Down ? 0.f : 1.f,
                              static_cast<float>(label.getTextSize()),
                              static_cast<float>(kind)};
    for (const sf::FloatRect& part : taken_)
        inputs.insert(inputs.end(), {part.left, part.top, part.width, part.height});
    if (offFighters) {
        // A mark between the parts and the fighters: the same rectangle places a text otherwise as one or the other.
        inputs.push_back(-1.f);
        for (const sf::FloatRect& fighter : fighters_)
            inputs.insert(inputs.end(), {fighter.left, fighter.top, fighter.width, fighter.height});
    }
    // A hit restores size, wrap and position without measuring the label.
    if (inputs == memo.inputs && label.getText() == memo.text && memo.usualSize == usualSize) {
        label.setTextSize(memo.shownSize);
        label.setMaximumTextWidth(memo.wrap);
        label.setPosition(memo.position);
    } else {
        bool found = false;
        if (offFighters) {
            // Fighters are searched as extra parts; when no place avoids both, the second search
            // over the taken parts alone lets the text cover a fighter.
            std::vector<sf::FloatRect> parts = taken_;
            parts.insert(parts.end(), fighters_.begin(), fighters_.end());
            found = search(label, centreX, top, direction, parts, wholeLines);
        }
        if (!found)
            found = search(label, centreX, top, direction, taken_, wholeLines);
        // A question keeps the size it is read at: it goes over a part rather than shrink.
        const auto smallest = static_cast<unsigned>(std::ceil(static_cast<float>(usualSize) * kSmallestShare));
        for (unsigned size = usualSize; !found && !wholeLines && size > smallest;) {
            // For usual size 24 the floor is ceil(14.4) = 15, so the loop tries 22, 20, 18, 16 and
            // 15, searching only the taken parts; the min keeps the unsigned size from wrapping
            // below zero.
            size = std::max(smallest, size - std::min(size, 2u));
            label.setTextSize(size);
            found = search(label, centreX, top, direction, taken_, wholeLines);
        }
        if (!found) {
            // No free place: the usual one, kept inside the window at least.
            label.setTextSize(usualSize);
            label.setMaximumTextWidth(0);
            // A label too wide for the window is wrapped to the area width less its frame, so the
            // whole label fits across.
            if (label.getSize().x > area_.width)
                label.setMaximumTextWidth(area_.width - (label.getSize().x - label.getTextExtent().x));
            const sf::Vector2f size = label.getSize();
            // Clamped into the area on both axes; a label taller than the area keeps its top at
            // the area's top.
            label.setPosition(std::max(area_.left, std::min(centreX - size.x / 2, area_.left + area_.width - size.x)),
                              std::max(area_.top, std::min(top, area_.top + area_.height - size.y)));
        }
        // The memo keeps the size actually shown, so the next call can tell a shrunk text from one
        // the caller resized.
        memo.inputs = std::move(inputs);
        memo.text = label.getText();
        memo.wrap = label.getMaximumTextWidth();
        memo.position = label.getPosition();
        memo.usualSize = usualSize;
        memo.shownSize = label.getTextSize();
    }
    // The placed label becomes a part for later texts, even where it covers another part.
    take(label);
}

bool HudRoom::search(ui::Label& label, float centreX, float top, Direction direction,
                     const std::vector<sf::FloatRect>& parts, bool wholeLines) const
{
    const bool down = direction == Direction::Down;
    const auto meetsNone = [&parts](const sf::FloatRect& place) {
        return std::none_of(parts.begin(), parts.end(), [&](const sf::FloatRect& part) { return part.intersects(place); });
    };
    // Unwrapped first, to measure the label's natural size.
    label.setMaximumTextWidth(0);
    const sf::Vector2f natural = label.getSize();
    // Its background and padding, around the text that wraps.
    const float frame = natural.x - label.getTextExtent().x;
    const sf::FloatRect usual(centreX - natural.x / 2, top, natural.x, natural.y);
    // An empty label stays at its usual place and counts as found.
    if (natural.x <= 0 || natural.y <= 0 || (within(usual, area_) && meetsNone(usual))) {
        label.setPosition(usual.left, usual.top);
        return true;
    }
    // A question wraps only where the window itself is narrower than its lines.
    const float narrowest = wholeLines ? std::min(natural.x, area_.width) : std::min(natural.x, kNarrowest);

    // Where the text may go: its top just below a part, or its bottom just above one, nearest to its usual place
    // first and, at equal distances, in the given direction first.
    struct Line {
        float y;
        bool top;
        float distance;
    };
    std::vector<Line> lines{{top, true, 0.f}};
    const auto add = [&](float y, bool isTop) {
        const float shift = (isTop ? y : y - natural.y) - top;
        const bool preferred = down ? shift >= 0 : shift <= 0;
        // Lines against the direction pay half a pixel, so they lose only ties: going down with
        // top 100 and a 30-pixel label, a part from 80 to 140 gives a line at 148 (distance 48)
        // and one with its bottom at 72 (shift -58, distance 58.5).
        lines.push_back({y, isTop, std::abs(shift) + (preferred ? 0.f : 0.5f)});
    };
    for (const sf::FloatRect& part : parts) {
        add(part.top + part.height + kGap, true);
        add(part.top - kGap, false);
    }
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.distance < b.distance; });

    for (const Line& line : lines) {
        // The band uses the natural height; a wrapped label grows taller, which the final
        // meetsNone check catches.
        const float bandTop = line.top ? line.y : line.y - natural.y;
        if (bandTop < area_.top || bandTop + natural.y > area_.top + area_.height)
            continue;
        std::vector<sf::Vector2f> spans = freeSpans(bandTop, bandTop + natural.y, parts);
        std::stable_sort(spans.begin(), spans.end(), [centreX](const sf::Vector2f& a, const sf::Vector2f& b) {
            return distance(a, centreX) < distance(b, centreX);
        });
        for (const sf::Vector2f& span : spans) {
            const float room = span.y - span.x;
            if (room < narrowest)
                continue;
            // Wrapped only when the span is narrower than the natural width, with the frame taken
            // off the room so the framed label fits it.
            label.setMaximumTextWidth(room >= natural.x ? 0.f : room - frame);
            const sf::Vector2f size = label.getSize();
            // A label that stays wider than the room after wrapping is passed over.
            if (size.x > room)
                continue;
            const float x = std::clamp(centreX - size.x / 2, span.x, span.y - size.x);
            // A bottom line fixes the label's bottom, so its top follows from the wrapped height.
            const sf::FloatRect place(x, line.top ? line.y : line.y - size.y, size.x, size.y);
            if (within(place, area_) && meetsNone(place)) {
                label.setPosition(place.left, place.top);
                return true;
            }
        }
    }
    return false;
}

std::vector<sf::Vector2f> HudRoom::freeSpans(float top, float bottom, const std::vector<sf::FloatRect>& parts) const
{
    std::vector<sf::Vector2f> spans{{area_.left, area_.left + area_.width}};
    std::vector<sf::Vector2f> cut;
    for (const sf::FloatRect& part : parts) {
        // Only parts that overlap the band with some height cut it; a part ending exactly at top
        // is ignored.
        if (part.top >= bottom || part.top + part.height <= top)
            continue;
        // Each part removes its width plus kGap on both sides from every span: in an area from 0
        // to 1000, a part at 300 of width 100 leaves (0, 292) and (408, 1000); a span covered
        // entirely disappears.
        const float from = part.left - kGap;
        const float to = part.left + part.width + kGap;
        cut.clear();
        for (const sf::Vector2f& span : spans) {
            if (to <= span.x || from >= span.y) {
                cut.push_back(span);
                continue;
            }
            if (from > span.x)
                cut.emplace_back(span.x, from);
            if (to < span.y)
                cut.emplace_back(to, span.y);
        }
        // Spans stay in left-to-right order, as each one is replaced by its left and then its
        // right remainder.
        spans.swap(cut);
    }
    return spans;
}
