#pragma once

#include "Ui/CVdraFormView.h"

// The main view, where a logged-in user searches and works with the results. For now a blank
// pane that answers every message sent to it with 0, so the document's notifications find a
// window; the search controls come with the main view's own work. Owned by the application.
class CVindarauiView final : public CVdraFormView {
 public:
  using CVdraFormView::CVdraFormView;

 protected:
  void onAttached() override;
  std::intptr_t onMessage(unsigned, std::uintptr_t, std::intptr_t) override { return 0; }
};
