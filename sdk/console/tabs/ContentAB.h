// ContentAB: the console's "A/B" tab. It lists the configuration's A/B tests (ABTestGroup,
// each expandable into its variants, ABTestVariantGroup) and makes any test and variant,
// or a typed pair of numbers, the device's current assignment.
//
//   ContentAB::AssignTest(7, 2, "{\"speed\": 2}");   // saved under "ab_test_id", ...
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "sdk/core/AppConfigABTests.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/core/GameObject.h"
#include "engine/core/Event.h"


namespace Wrenfield::Utils::Debug::Console {

class ABTestVariantGroup final : public engine::Behaviour {
public:
    static constexpr const char* TEMPLATE_TEST_VARIANT_ID = "{TEST_VARIANT_ID}";

    engine::Event<const AppConfigABTestVariant&> ABTestVariantAssignedEvent;
    engine::Ref<engine::ui::Button> assign_button;
    engine::Ref<engine::ui::Text> label_text;
    AppConfigABTestVariant ab_test_variant;
    bool initialized = false;

    // Connects the widgets once. Awake does it too, but a row or tab made under a hidden
    // parent wakes only when first shown, so its builder calls it at once.
    void Setup();
    void Awake() override { Setup(); }
    void Init(const AppConfigABTestVariant& variant);
    bool setUp = false;
};

class ABTestGroup final : public engine::Behaviour {
public:
    static constexpr const char* TEMPLATE_TEST_ID = "{TEST_ID}";
    static constexpr const char* TEMPLATE_TEST_COUNTRIES = "{TEST_COUNTRIES}";
    static constexpr const char* TEMPLATE_TEST_PERCENTAGE = "{TEST_PERCENTAGE}";
    static constexpr const char* TEMPLATE_TEST_VARIANT_COUNT = "{TEST_VARIANT_COUNT}";
    static constexpr const char* VARIANT_TEMPLATE = "DebugConsole_ABTestVariantGroup";

    // The test and the variant, none for the test's own assign button.
    engine::Event<const AppConfigABTest&, const AppConfigABTestVariant*> ABTestAssignedEvent;
    std::string variantTemplate = VARIANT_TEMPLATE;
    engine::Ref<engine::GameObject> expanded_group_object;
    engine::Ref<engine::ui::Button> expand_button;
    engine::Ref<engine::ui::Button> assign_test_button;
    engine::Ref<engine::ui::Text> expand_button_text;
    engine::Ref<engine::ui::Image> expand_button_image;
    engine::Ref<engine::ui::Text> text_label;
    std::vector<engine::Ref<ABTestVariantGroup>> ab_test_variant_groups;
    AppConfigABTest ab_test;
    bool entryExpanded = false;
    bool initialized = false;

    // Connects the widgets once. Awake does it too, but a row or tab made under a hidden
    // parent wakes only when first shown, so its builder calls it at once.
    void Setup();
    void Awake() override { Setup(); }
    // Fills the row; none when it was filled before or the test has no variant list.
    ABTestGroup* Init(const AppConfigABTest& test);
    void ToggleExpanded();
    bool setUp = false;
};

class ContentAB final : public engine::Behaviour {
public:
    static constexpr const char* ROW_TEMPLATE = "DebugConsole_ABTestGroup";

    engine::Ref<engine::ui::Text> current_test_id_label_text;
    engine::Ref<engine::ui::Text> current_variant_id_label_text;
    engine::Ref<engine::GameObject> content;
    std::string rowTemplate = ROW_TEMPLATE;
    engine::Ref<engine::ui::InputField> custom_test_input_field;
    engine::Ref<engine::ui::InputField> custom_variant_input_field;
    engine::Ref<engine::ui::Button> custom_test_assign_button;
    std::vector<engine::Ref<ABTestGroup>> ab_test_groups;
    int cached_current_test = 0;
    int cached_current_variant = 0;

    // Connects the widgets once. Awake does it too, but a row or tab made under a hidden
    // parent wakes only when first shown, so its builder calls it at once.
    void Setup();
    void Awake() override { Setup(); }
    void Update() override;
    void OnDestroy() override;

    void BuildTestRows();
    void CustomAssign();
    static void AssignTest(int test, int variant, const std::optional<std::string>& parameters);

private:
    engine::SubscriptionId configSubscription = 0;
    bool setUp = false;
};

}  // namespace Wrenfield::Utils::Debug::Console
