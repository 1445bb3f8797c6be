/*
 * Hands out one shared object per drawing path and loads its SVG lazily. Find registers the object
 * without touching the disk, ReadText reads and hashes the file, and Document parses the text that
 * was read. Each step notes that it was tried, so a failure is not repeated until ForgetDocuments
 * clears the flags. The registry mutex guards the map, and each drawing's own mutex guards its
 * loaded state.
 */
#include "engine/render/VectorDrawing.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/core/Log.h"
#include "engine/render/DrawingStore.h"
#include "engine/render/SvgLibrary.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

struct Registry {
    std::mutex mutex;
    // std::less<> lets Find search with a string_view without building a string first.
    std::map<std::string, std::unique_ptr<VectorDrawing>, std::less<>> drawings;
};

Registry& Drawings() {
    static Registry registry;
    return registry;
}

std::atomic<bool> enabled{true};

}  // namespace

VectorDrawing::VectorDrawing(std::string path) : path_(std::move(path)) {}
VectorDrawing::~VectorDrawing() = default;

const VectorDrawing* VectorDrawing::Find(std::string_view path) {
    if (path.empty()) return nullptr;
    Registry& registry = Drawings();
    std::lock_guard lock(registry.mutex);
    auto found = registry.drawings.find(path);
    if (found == registry.drawings.end()) {
        found = registry.drawings.emplace(std::string(path), std::make_unique<VectorDrawing>(std::string(path))).first;
    }
    return found->second.get();
}

void VectorDrawing::SetEnabled(bool on) { enabled = on; }
bool VectorDrawing::Enabled() { return enabled; }

bool VectorDrawing::ReadText() const {
    // After a failed read hash_ is still 0, so it doubles as the remembered result.
    if (read_) return hash_ != 0;
    read_ = true;
    const auto file = Resources::Resolve(path_ + ".svg");
    std::ifstream in(file ? *file : std::filesystem::path(), std::ios::binary);
    if (!file || !in) {
        Log::Error("Drawing '" + path_ + "' not found");
        return false;
    }
    text_.assign(std::istreambuf_iterator<char>(in), {});
    hash_ = DrawingStore::HashText(text_);
    if (hash_ == 0) hash_ = 1;  // 0 says "unreadable"
    return true;
}

// Keeps working after parsing, because Document drops the text but leaves the hash.
std::uint64_t VectorDrawing::TextHash() const { return ReadText() ? hash_ : 0; }

const SvgDocument* VectorDrawing::Document() const {
    if (tried_) return document_.get();
    tried_ = true;
    if (!ReadText()) return nullptr;
    std::string error;
    document_ = SvgLibrary::Parse(text_, &error);
    if (!document_) Log::Error("Drawing '" + path_ + "': " + error);
    // The text is not kept once parsed.
    std::string().swap(text_);
    return document_.get();
}

void VectorDrawing::ForgetDocuments() {
    Registry& registry = Drawings();
    std::lock_guard lock(registry.mutex);
    for (auto& [path, drawing] : registry.drawings) {
        // The registry mutex is taken first and the drawing's second. A thread that holds Lock()
        // must therefore not call Find, or the two could wait for each other. Documents obtained
        // earlier are destroyed here, so their pointers are good only while Lock() is held.
        auto hold = drawing->Lock();
        drawing->document_.reset();
        drawing->tried_ = false;
        drawing->read_ = false;
        drawing->hash_ = 0;
        std::string().swap(drawing->text_);
    }
}

}  // namespace engine
