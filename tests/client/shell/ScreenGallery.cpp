/*
 * Builds, once per process, a picture of every gallery screen at every gallery size, and answers
 * lookups by screen and size. makeGallery uses one stage for all screens. For each screen it opens
 * the screen at the first size and takes a picture, then resizes to each later size and takes
 * another picture after settling frames. A fault sticks for the rest of that screen's sizes: those
 * entries keep the fault and an empty picture. screenGallery keeps the result in a function-local
 * static, and galleryPicture searches it in order.
 */
#include "ScreenGallery.h"

namespace sktest {

namespace {

// Frames after the one that took a resize, before the picture.
constexpr int kSettleFrames = 10;

std::vector<GalleryPicture> makeGallery()
{
    std::vector<GalleryPicture> gallery;
    const std::vector<sf::Vector2u>& sizes = gallerySizes();
    ScreenStage stage(sizes.front());
    // Without a display no screen is tried, and the gallery stays empty.
    if (stage.fault() == "no display") {
        return gallery;
    }
    for (const GalleryScreen screen : galleryScreens()) {
        std::string fault = stage.open(screen, sizes.front(), 100);
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            GalleryPicture picture{screen, sizes[i], sf::Image(), fault};
            if (fault.empty() && i > 0) {
                fault = stage.resize(sizes[i]);
                picture.fault = fault;
            }
            if (fault.empty()) {
                // The first size was just opened, so one frame is enough. Each resize waits
                // kSettleFrames frames so that the layout can catch up.
                picture.picture = stage.take(i == 0 ? 1 : kSettleFrames);
                if (!stage.stillCurrent()) {
                    fault = "the screen handed over to another one";
                }
                picture.fault = fault;
            }
            gallery.push_back(std::move(picture));
        }
        const std::string left = stage.close();
        if (!left.empty()) {
            // Each screen pushes exactly sizes.size() entries, so the last sizes.size() entries
            // are this screen's. The close fault is appended to each of them, joined by "; " after
            // any earlier fault.
            for (std::size_t i = gallery.size() - sizes.size(); i < gallery.size(); ++i) {
                gallery[i].fault += gallery[i].fault.empty() ? "" : "; ";
                gallery[i].fault += left;
            }
        }
    }
    return gallery;
}

} // namespace

const std::vector<sf::Vector2u>& gallerySizes()
{
    static const std::vector<sf::Vector2u> sizes = {{1280, 720}, {1600, 900}, {1024, 768}};
    return sizes;
}

bool galleryPossible() { return stagePossible(); }

const std::vector<GalleryPicture>& screenGallery()
{
    static const std::vector<GalleryPicture> gallery =
        galleryPossible() ? makeGallery() : std::vector<GalleryPicture>();
    return gallery;
}

const GalleryPicture* galleryPicture(GalleryScreen screen, sf::Vector2u size)
{
    for (const GalleryPicture& picture : screenGallery()) {
        if (picture.screen == screen && picture.size == size) {
            return &picture;
        }
    }
    return nullptr;
}

} // namespace sktest
