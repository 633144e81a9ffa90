/*
 * Finds French line-break faults in shown labels. For each label it looks for a sign from a fixed
 * set that a space sets apart from its word, and for the character that follows "« ". It then lays
 * the text out again with the label's font, size, outline and wrap width. A fault is reported when
 * such a character begins a wrapped line. The layout is built once per label, and only when a
 * candidate character turns up. collect walks the widget tree, skipping hidden widgets together
 * with their children. The Gui overload starts that walk at each top-level widget.
 */
#include "WrapCheck.h"

#include "client/ui/Container.h"
#include "client/ui/Gui.h"
#include "client/ui/Label.h"
#include "client/ui/String.h"
#include "client/ui/TextBlock.h"

#include <algorithm>
#include <optional>

namespace sktest {

namespace {

// The label's text laid out as the label lays it out, aligned to the left so
// that a line's first character stands at 0.
ui::TextBlock linesOf(const ui::Label& label)
{
    const ui::Borders borders = label.getRenderer()->getBorders().value_or(ui::Borders());
    const ui::Padding padding = label.getRenderer()->getPadding().value_or(ui::Padding());
    ui::TextStyle style;
    style.font = label.getFont();
    style.size = label.getTextSize();
    style.outline = label.getRenderer()->getTextOutlineThickness();
    if (label.getAutoSize()) {
        // An auto-sized label wraps only at its maximum text width. Otherwise the width is the
        // inside of the label, clamped at 0. For example, width 200 with 2-pixel borders and
        // 5-pixel padding on each side gives 186, and a positive maximum of 150 narrows it to 150.
        style.wrapWidth = label.getMaximumTextWidth();
    } else {
        const float inner = std::max(0.f, label.getSize().x - borders.left - borders.right - padding.left -
                                              padding.right);
        style.wrapWidth = label.getMaximumTextWidth() > 0 ? std::min(label.getMaximumTextWidth(), inner) : inner;
    }
    ui::TextBlock block;
    block.update(label.getText(), style);
    return block;
}

// Because the line starts at 0, a caret under half a pixel means index stands first on its line;
// the 0.5 absorbs float rounding.
bool startsLine(const ui::TextBlock& block, std::size_t index) { return block.caretX(index) < 0.5f; }

void collect(const ui::Widget& widget, std::vector<LayoutFault>& faults)
{
    // A hidden widget is skipped with its whole subtree, so labels inside a hidden container are
    // never checked.
    if (!shows(widget)) {
        return;
    }
    // The label and container tests are separate, so a widget that is both is checked and also
    // descended into; children are visited in their container's order.
    if (const auto* label = dynamic_cast<const ui::Label*>(&widget)) {
        for (LayoutFault& fault : frenchBreakFaults(*label, named(widget, outerRect(widget)))) {
            faults.push_back(std::move(fault));
        }
    }
    if (const auto* container = dynamic_cast<const ui::Container*>(&widget)) {
        for (const ui::Widget::Ptr& child : container->getWidgets()) {
            collect(*child, faults);
        }
    }
}

} // namespace

std::vector<LayoutFault> frenchBreakFaults(const ui::Label& label, const std::string& what)
{
    std::vector<LayoutFault> faults;
    const sf::String& text = label.getText();
    // With no font the text cannot be laid out, and under three characters there is no word, space
    // and sign to check, so no faults are returned.
    if (label.getFont() == nullptr || text.getSize() < 3) {
        return faults;
    }
    const std::u32string signs = U"!?:;\u00BB";
    std::optional<ui::TextBlock> block;
    // The condition reduces to i < size. It starts at 1 because each case looks back at least one
    // character, and index 0 always starts the first line.
    for (std::size_t i = 1; i + 1 < text.getSize() + 1; ++i) {
        const sf::Uint32 c = text[i];
        const bool signAfterSpace = text[i - 1] == U' ' && signs.find(static_cast<char32_t>(c)) != std::u32string::npos;
        const bool afterOpening = i >= 2 && text[i - 1] == U' ' && text[i - 2] == U'\u00AB';
        if (!signAfterSpace && !afterOpening) {
            continue;
        }
        // The layout is computed only at the first candidate and reused for the rest of the text,
        // so labels without any sign cost no layout.
        if (!block) {
            block.emplace(linesOf(label));
        }
        // A single-line text has no break to judge, so only wrapped text can fault.
        if (block->lineCount() > 1 && startsLine(*block, i)) {
            // The excerpt holds up to 24 characters before the sign, the sign itself and one
            // after. For i = 30 it is substring(6, 26), covering indices 6 to 31. Newlines become
            // spaces so the fault reads on one line.
            std::string shown = ui::toUtf8(text.substring(i > 24 ? i - 24 : 0, std::min<std::size_t>(i, 24) + 2));
            std::replace(shown.begin(), shown.end(), '\n', ' ');
            faults.push_back({"French line break", "\"" + shown + "\" breaks before its sign in " + what});
        }
    }
    return faults;
}

std::vector<LayoutFault> frenchBreakFaults(ui::Gui& gui)
{
    std::vector<LayoutFault> faults;
    for (const ui::Widget::Ptr& widget : gui.getWidgets()) {
        collect(*widget, faults);
    }
    return faults;
}

} // namespace sktest
