// creature_sheet OUT.png [--width PIXELS]
// The contact sheet of every creature kind: each kind's adult in its own outfit (the
// skin the rooms give it) and its egg whole and at each crack stage, painted by the
// engine from the game's skeletons and drawings, side by side and labelled with the
// kind's name. What a reviewer looks at to tell the kinds apart by outline and colour.
// The kinds are the creature skeleton's skins, in its order.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Skin.h"
#include "tools/contact_sheet/ContactSheet.h"

namespace {

using namespace engine;

constexpr const char* ADULT_PREFIX = "toddler/baby ";
constexpr const char* OUTFIT_SUFFIX = " dressup";
constexpr const char* EGG_SUFFIX = " egg";
constexpr int CRACK_STAGES = 3;

// The last painted frame (bottom row first, as DecodedImage keeps it).
DecodedImage Grab() {
    DecodedImage image;
    const Texture* frame = RenderSystem::LastFrame();
    if (!frame) return image;
    image.width = frame->Width();
    image.height = frame->Height();
    image.pixels = frame->DrawnPixels();
    return image;
}

std::vector<GameObject*>& Figures() {
    static std::vector<GameObject*> figures;
    return figures;
}

// A skeleton at its setup pose with the skin made of `skins` (the first copied, the rest
// added over it), at `x` in the world.
SkeletonAnimation* Figure(const char* asset, const std::vector<std::string>& skins, float x, float y, float scale) {
    GameObject* go = GameObject::Create("Figure");
    Figures().push_back(go);
    go->GetTransform().SetPosition({x, y, 0});
    go->GetTransform().SetLocalScale({scale, scale, 1});
    auto* figure = go->AddComponent<SkeletonAnimation>();
    figure->SetSkeletonDataAsset(asset);
    figure->Initialize(false);
    if (!figure->IsValid()) return figure;
    const auto data = figure->GetSkeletonDataAsset()->GetSkeletonData();
    auto skin = Skin::Create("sheet");
    for (std::size_t i = 0; i < skins.size(); ++i) {
        const auto part = data->FindSkin(skins[i]);
        if (!part) continue;
        if (i == 0) {
            skin->CopySkin(*part);
        } else {
            skin->AddSkin(*part);
        }
    }
    figure->GetSkeleton()->SetSkin(skin);
    figure->GetSkeleton()->SetSlotsToSetupPose();
    figure->SetFreeze(true);
    return figure;
}

void Clear() {
    for (GameObject* go : Figures()) Object::DestroyImmediate(go);
    Figures().clear();
}

Camera* MakeCamera(float halfHeight) {
    GameObject* go = GameObject::Create("Sheet Camera");
    go->SetTag("MainCamera");
    go->GetTransform().SetPosition({0, 0, -10});
    auto* camera = go->AddComponent<Camera>();
    camera->SetOrthographicSize(halfHeight);
    camera->SetBackgroundColor(Color(0.93f, 0.93f, 0.9f, 1.0f));
    return camera;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: creature_sheet OUT.png [--width PIXELS]\n");
        return 2;
    }
    const std::string outFile = argv[1];
    tools::SheetLayout layout;
    layout.columns = 8;  // four kinds a row: adult, eggs
    layout.thumbWidth = 200;
    layout.labelSize = 18;
    if (argc == 4 && std::string(argv[2]) == "--width" && tools::ParsePositiveCount(argv[3], layout.thumbWidth)) {
    } else if (argc != 2) {
        std::fprintf(stderr, "usage: creature_sheet OUT.png [--width PIXELS]\n");
        return 2;
    }
    EngineConfig config;
    config.fixedFrameTime = 1.0 / 60.0;
    Engine::Instance().Initialize(config);
    RenderSystem::SetAlwaysDraw(true);

    // The kinds: the adult skins of the creature skeleton.
    std::vector<std::string> kinds;
    {
        GameObject* probe = GameObject::Create("Figure");
        Figures().push_back(probe);
        auto* skeleton = probe->AddComponent<SkeletonAnimation>();
        skeleton->SetSkeletonDataAsset("skeletons/creature");
        skeleton->Initialize(false);
        if (!skeleton->IsValid()) {
            std::fprintf(stderr, "creature_sheet: the creature skeleton cannot be read\n");
            return 1;
        }
        const std::string prefix = ADULT_PREFIX;
        for (const auto& skin : skeleton->GetSkeletonDataAsset()->GetSkeletonData()->Skins()) {
            const std::string& name = skin->Name();
            if (name.rfind(prefix, 0) == 0 && name.find(OUTFIT_SUFFIX) == std::string::npos) {
                kinds.push_back(name.substr(prefix.size()));
            }
        }
        Clear();
    }
    if (kinds.empty()) {
        std::fprintf(stderr, "creature_sheet: the creature skeleton has no kinds\n");
        return 1;
    }

    std::vector<tools::SheetEntry> entries;
    MakeCamera(1.75f);
    for (const std::string& kind : kinds) {
        // The adult, as the rooms dress it.
        Screen::SetHeadlessSize(480, 480);
        Figure("skeletons/creature", {ADULT_PREFIX + kind, ADULT_PREFIX + kind + OUTFIT_SUFFIX}, 0.0f, -1.5f, 1.0f);
        Engine::Instance().RunFrame();
        entries.push_back({kind, Grab()});
        Clear();
        // The egg whole and cracked, left to right.
        Screen::SetHeadlessSize(480 * 4 / 3, 480);
        for (int stage = 0; stage <= CRACK_STAGES; ++stage) {
            SkeletonAnimation* egg =
                Figure("skeletons/creature_egg", {kind + EGG_SUFFIX}, -1.71f + 1.14f * static_cast<float>(stage), -0.62f, 1.0f);
            if (stage > 0 && egg->IsValid()) egg->GetSkeleton()->SetAttachment("crack", "crack_" + std::to_string(stage));
        }
        Engine::Instance().RunFrame();
        entries.push_back({kind + " egg", Grab()});
        Clear();
    }
    const tools::SheetSize size = tools::MeasureContactSheet(entries, layout);
    if (size.width > tools::MAX_SHEET_SIDE || size.height > tools::MAX_SHEET_SIDE ||
        size.width * size.height > tools::MAX_SHEET_PIXELS) {
        std::fprintf(stderr, "creature_sheet: the sheet would be %lld x %lld pixels: lower --width\n", size.width,
                     size.height);
        return 2;
    }
    const DecodedImage sheet = tools::MakeContactSheet(entries, layout);
    std::string error;
    if (!ImageConversion::WritePNG(outFile, sheet.pixels.data(), sheet.width, sheet.height, &error)) {
        std::fprintf(stderr, "creature_sheet: cannot write '%s': %s\n", outFile.c_str(), error.c_str());
        return 1;
    }
    std::printf("creature_sheet: %zu kinds, %d x %d pixels, written to %s\n", kinds.size(), sheet.width, sheet.height,
                outFile.c_str());
    return 0;
}
