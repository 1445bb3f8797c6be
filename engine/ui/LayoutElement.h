// LayoutElement: sizes that layout groups and content size fitters use for an element
// in place of the ones it would report itself. A negative value means "not set".
//
//   auto* e = row->AddComponent<ui::LayoutElement>();
//   e->SetPreferredHeight(120);
//   e->SetFlexibleWidth(1);        // takes a share of the room left over
//   e->SetIgnoreLayout(true);      // the group leaves this element alone
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiParts.h"

namespace engine::ui {

class LayoutElement : public Behaviour {
public:
    float MinWidth() const { return minWidth_; }
    float MinHeight() const { return minHeight_; }
    float PreferredWidth() const { return preferredWidth_; }
    float PreferredHeight() const { return preferredHeight_; }
    float FlexibleWidth() const { return flexibleWidth_; }
    float FlexibleHeight() const { return flexibleHeight_; }
    bool IgnoreLayout() const { return ignoreLayout_; }
    void SetMinWidth(float v) { minWidth_ = v; }
    void SetMinHeight(float v) { minHeight_ = v; }
    void SetPreferredWidth(float v) { preferredWidth_ = v; }
    void SetPreferredHeight(float v) { preferredHeight_ = v; }
    void SetFlexibleWidth(float v) { flexibleWidth_ = v; }
    void SetFlexibleHeight(float v) { flexibleHeight_ = v; }
    void SetIgnoreLayout(bool v) { ignoreLayout_ = v; }

private:
    float minWidth_ = -1.0f;
    float minHeight_ = -1.0f;
    float preferredWidth_ = -1.0f;
    float preferredHeight_ = -1.0f;
    float flexibleWidth_ = -1.0f;
    float flexibleHeight_ = -1.0f;
    bool ignoreLayout_ = false;
    UiPartsToken token_;
};

}  // namespace engine::ui
