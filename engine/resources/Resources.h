// Resources: text assets by path under the assets folder.
//
//   auto eggs = Resources::LoadJson("data/eggs");            // assets/data/eggs.json
//   auto intro = Resources::LoadTextAsset("dialogue/intro");  // shared, cached
//   for (const auto& asset : Resources::LoadAll("dialogue")) ...
//   Resources::LoadTextAsync("data/shop", [](std::shared_ptr<const TextAsset> asset) {...});
//
// A path is relative to the root, with forward slashes and without extension: "data/eggs"
// finds data/eggs.json, else .txt, else .xml, else a file named exactly "data/eggs".
// Paths that are absolute or climb out of the root with ".." are refused (logged).
// The root: SetRoot(path); else $BIBBLES_ASSETS; else <executable folder>/../assets if it
// exists; else the source tree's assets/.
//
// Loaded assets stay cached by path. Release(path) forgets one; UnloadUnused() forgets
// every asset nobody else holds a shared_ptr to. Thread-safe; async callbacks run on the
// main thread through the MainThreadQueue.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextAsset {
    std::string name;  // file name without extension: "eggs"
    std::string path;  // as requested: "data/eggs"
    std::filesystem::path file;
    std::string text;
};

class Resources {
public:
    using TextCallback = std::function<void(std::shared_ptr<const TextAsset>)>;

    // Empty: back to the automatic choice. Empties the cache.
    static void SetRoot(const std::filesystem::path& root);
    static std::filesystem::path Root();
    // The source tree this build was configured from (its assets are the last fallback).
    static std::filesystem::path SourceTree();

    static bool Exists(std::string_view path);
    // The file the path resolves to, if any.
    static std::optional<std::filesystem::path> Resolve(std::string_view path);

    // nullptr when missing or unreadable (logged).
    static std::shared_ptr<const TextAsset> LoadTextAsset(std::string_view path);
    static std::optional<std::string> LoadText(std::string_view path);
    // A parse error, or nesting deeper than MAX_JSON_NESTING, is logged with the file and
    // gives nullopt.
    static std::optional<nlohmann::json> LoadJson(std::string_view path);
    // Every .json, .txt and .xml file directly in the folder, sorted by name.
    static std::vector<std::shared_ptr<const TextAsset>> LoadAll(std::string_view folder);
    // Reads on a worker; the callback gets nullptr when the asset is missing.
    static void LoadTextAsync(std::string_view path, TextCallback callback);

    static void Release(std::string_view path);
    // Returns how many cached assets were dropped.
    static std::size_t UnloadUnused();
    static std::size_t CachedCount();
};

}  // namespace engine
