#include "client/render/TextureCache.h"

#include "BattleEngineLib/data/AssetPath.h"

#include <sched.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Err.hpp>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <future>
#include <mutex>
#include <set>
#include <streambuf>
#include <thread>

namespace sk {

namespace {

// The cores this process may run on (its affinity mask), which can be fewer
// than the machine has. The main thread mostly waits for decoded pictures, so
// the preload runs one worker more than this.
std::size_t usableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return static_cast<std::size_t>(std::max(CPU_COUNT(&set), 1));
    }
    return std::max<std::size_t>(std::thread::hardware_concurrency(), 1);
}

// Set on preload workers, whose error lines are dropped.
thread_local bool decodingWorker = false;

// Stands in for the graphics library's error stream while workers decode. A
// failed decode is done again by the calling thread once every worker has
// ended, to report it: the decoder keeps its failure reason in one place
// shared by all threads, so a worker's own line may name another file's
// fault, and several threads would write to the library's stream at once.
// Lines from any other thread go through to the original stream, one writer
// at a time.
class DecodeErrors : public std::streambuf {
public:
    DecodeErrors() : original_(sf::err().rdbuf(this)) {}
    ~DecodeErrors() override { sf::err().rdbuf(original_); }
    DecodeErrors(const DecodeErrors&) = delete;
    DecodeErrors& operator=(const DecodeErrors&) = delete;

protected:
    std::streamsize xsputn(const char* text, std::streamsize count) override
    {
        if (decodingWorker) {
            return count;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        return original_->sputn(text, count);
    }

    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof())) {
            return traits_type::not_eof(c);
        }
        const char character = traits_type::to_char_type(c);
        return xsputn(&character, 1) == 1 ? c : traits_type::eof();
    }

    int sync() override
    {
        if (decodingWorker) {
            return 0;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        return original_->pubsync();
    }

private:
    std::streambuf* original_;
    std::mutex mutex_;
};

struct Decoded {
    sf::Image image;
    bool loaded = false;
    bool done = false; // written under the mutex
};

} // namespace

TextureCache& TextureCache::instance()
{
    static TextureCache* cache = new TextureCache();
    return *cache;
}

sf::Texture& TextureCache::texture(const std::string& path)
{
    auto found = textures_.find(path);
    if (found != textures_.end()) {
        return *found->second;
    }
    auto texture = std::make_unique<sf::Texture>();
    // A failed load leaves the texture empty; it stays cached as it is.
    texture->loadFromFile(path);
    return *textures_.emplace(path, std::move(texture)).first->second;
}

bool TextureCache::isAssetPath(const std::string& path)
{
    // A detour inside the folder ("assets/a/../b.png") is resolved first; the
    // rule itself is the one every loader of game data applies.
    return battle::isAssetPath(std::filesystem::path(path).lexically_normal().generic_string());
}

void TextureCache::preload(const std::vector<std::string>& paths)
{
    std::vector<std::string> todo;
    std::set<std::string> seen;
    for (const std::string& path : paths) {
        if (isAssetPath(path) && !contains(path) && seen.insert(path).second) {
            todo.push_back(path);
        }
    }
    if (todo.empty()) {
        return;
    }

    // Each texture is made as soon as its picture is decoded, and the decoded
    // pixels are dropped at once, so the workers keep reusing the same memory
    // instead of holding every large sheet at the same time.
    std::vector<Decoded> decoded(todo.size());
    std::mutex mutex;
    std::condition_variable ready;
    // Declared before the workers so that it is restored after every worker
    // has ended (the futures wait for their threads when destroyed).
    DecodeErrors errors;
    std::atomic<std::size_t> next{0};
    bool failed = false; // written under the mutex
    const auto decode = [&] {
        for (std::size_t i = next++; i < todo.size(); i = next++) {
            Decoded& item = decoded[i];
            // Image decoding needs no graphics context.
            item.loaded = item.image.loadFromFile(todo[i]);
            {
                std::lock_guard<std::mutex> lock(mutex);
                item.done = true;
            }
            ready.notify_one();
        }
    };
    const auto work = [&] {
        decodingWorker = true;
        try {
            decode();
        } catch (...) {
            // Out of memory, say: the calling thread stops waiting for this
            // worker's pictures and gets the error from its future.
            {
                std::lock_guard<std::mutex> lock(mutex);
                failed = true;
            }
            ready.notify_one();
            throw;
        }
    };
    const std::size_t workers = std::clamp<std::size_t>(usableCores() + 1, 1, todo.size());
    std::vector<std::future<void>> running;
    running.reserve(workers);
    for (std::size_t w = 0; w < workers; ++w) {
        running.push_back(std::async(std::launch::async, work));
    }

    std::vector<std::size_t> failures;
    for (std::size_t i = 0; i < todo.size(); ++i) {
        Decoded& item = decoded[i];
        {
            std::unique_lock<std::mutex> lock(mutex);
            ready.wait(lock, [&] { return item.done || failed; });
            if (!item.done) {
                break;
            }
        }
        if (!item.loaded) {
            failures.push_back(i);
            continue;
        }
        auto texture = std::make_unique<sf::Texture>();
        texture->loadFromImage(item.image);
        textures_.emplace(todo[i], std::move(texture));
        item.image = sf::Image();
    }
    for (std::future<void>& worker : running) {
        worker.get();
    }
    // Only now that no worker decodes any more does the failure reason stay
    // the one of the file just read.
    for (const std::size_t i : failures) {
        // Exactly the single load, log line included; the picture stays
        // cached, empty.
        texture(todo[i]);
    }
}

} // namespace sk
