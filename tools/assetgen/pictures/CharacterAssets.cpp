// Registers the character sheets and their masks: for each class folder, each
// of the two drawn facings and each action, the sheet laid out by its
// committed frame list, and the mask of the same size and layout.

#include "AssetRegistry.h"
#include "pictures/Character.h"
#include "pictures/FrameList.h"
#include "pictures/PictureAssets.h"

#include <algorithm>
#include <map>
#include <memory>

namespace assetgen {

namespace {

using namespace pictures;

// Pairs a class with the folder its sheets are written to; the Guerrier's folder is named Warrior.
struct ClassFolder {
    ClassKind kind;
    const char* folder;
};

const ClassFolder classFolders[] = {
    {ClassKind::Mage, "Mage"},
    {ClassKind::Archer, "Archer"},
    {ClassKind::Protecteur, "Protecteur"},
    {ClassKind::Guerrier, "Warrior"},
};

struct SheetName {
    Action action;
    const char* name;
};

// The action each file name stands for: idle is written as the static sheet, and walk as the plain
// one.
const SheetName sheetNames[] = {
    {Action::Idle, "static-sheet"},          {Action::Walk, "sheet"},
    {Action::MagicalAttack, "magical_attack-sheet"}, {Action::PhysicalAttack, "physical_attack-sheet"},
    {Action::Die, "die-sheet"},              {Action::TakeDamage, "take_damage-sheet"},
};

struct FacingPrefix {
    Facing facing;
    const char* prefix;
};

// Only these two facings are drawn.
const FacingPrefix facingPrefixes[] = {{Facing::BottomRight, "bottomright"}, {Facing::TopRight, "topright"}};

// The 1 by 1 canvases are placeholders that paintSheet replaces with the full sheet size.
struct SheetPair {
    Canvas sheet{1, 1};
    Canvas mask{1, 1};
};

// Draws every frame of a sheet where its frame list puts it.
bool paintSheet(ClassKind kind, Action action, Facing facing, const std::string& frameList, SheetPair& out,
                std::string& error) {
    std::vector<FrameRect> frames;
    if (!readFrameList(frameList, frames, error)) {
        return false;
    }
    // The sheet is sized by the furthest right and bottom edge of any frame; an empty list leaves
    // both at 0.
    int width = 0, height = 0;
    for (const auto& f : frames) {
        width = std::max(width, f.left + f.width);
        height = std::max(height, f.top + f.height);
    }
    out.sheet = Canvas(static_cast<unsigned>(width), static_cast<unsigned>(height));
    out.mask = Canvas(static_cast<unsigned>(width), static_cast<unsigned>(height));
    const auto n = static_cast<int>(frames.size());
    for (int i = 0; i < n; ++i) {
        const FrameRect& f = frames[static_cast<std::size_t>(i)];
        // A looping action spreads n frames over [0, 1) so the last frame never repeats the first:
        // 8 frames give 0, 0.125, up to 0.875. A one-shot action runs from 0 to 1 inclusive, so 5
        // frames give 0, 0.25, 0.5, 0.75, 1, and a single frame gets 0.
        const float t = loops(action) ? static_cast<float>(i) / static_cast<float>(n)
                                      : (n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.f);
        Canvas sheet(static_cast<unsigned>(f.width), static_cast<unsigned>(f.height));
        Canvas mask(static_cast<unsigned>(f.width), static_cast<unsigned>(f.height));
        // The feet are originX from the frame's left and originAboveBottom up from its bottom: a
        // frame 120 high with 10 above the bottom puts them at y 110.
        const Point feet{static_cast<float>(f.originX), static_cast<float>(f.height - f.originAboveBottom)};
        drawCharacterFrame(kind, action, t, facing, feet, sheet, mask);
        // Each frame is drawn on its own canvas and then composited at its place, so one frame's
        // drawing cannot spill into its neighbours.
        out.sheet.composite(sheet, f.left, f.top);
        out.mask.composite(mask, f.left, f.top);
    }
    return true;
}

} // namespace

// Registers 4 classes by 2 facings by 6 actions, so 48 sheets, each with its own mask entry.
void registerCharacterPictures(AssetRegistry& registry) {
    // A sheet and its mask are drawn together; the mask waits here until its
    // own turn to be written.
    auto pending = std::make_shared<std::map<std::string, Canvas>>();
    for (const auto& cls : classFolders) {
        for (const auto& facing : facingPrefixes) {
            for (const auto& sheetName : sheetNames) {
                const std::string name = std::string(facing.prefix) + "-" + sheetName.name;
                const std::string base = std::string(cls.folder) + "/" + name;
                const std::string frameList = "assets/" + base + ".anim.odrel";
                const ClassKind kind = cls.kind;
                const Action action = sheetName.action;
                const Facing f = facing.facing;
                // The sheet job paints sheet and mask together, writes the sheet, and keeps the
                // mask under the sheet's base name for the mask job.
                registry.add(base + ".png", [=](const std::filesystem::path& target, std::string& error) {
                    SheetPair pair;
                    if (!paintSheet(kind, action, f, frameList, pair, error)) {
                        return false;
                    }
                    pending->insert_or_assign(base, std::move(pair.mask));
                    return pair.sheet.savePng(target, error);
                });
                registry.add(std::string(cls.folder) + "/mask/" + name + ".png",
                             [=](const std::filesystem::path& target, std::string& error) {
                                 // If the sheet job has not run yet, or its mask was already
                                 // taken, the mask job paints the sheet again just for its mask.
                                 auto it = pending->find(base);
                                 if (it == pending->end()) {
                                     SheetPair pair;
                                     if (!paintSheet(kind, action, f, frameList, pair, error)) {
                                         return false;
                                     }
                                     it = pending->emplace(base, std::move(pair.mask)).first;
                                 }
                                 const bool ok = it->second.savePng(target, error);
                                 // The entry is erased whether the save worked or not, so a map
                                 // entry holds a mask only until its own write.
                                 pending->erase(it);
                                 return ok;
                             });
            }
        }
    }
}

} // namespace assetgen
