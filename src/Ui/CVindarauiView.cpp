#include "Ui/CVindarauiView.h"

void CVindarauiView::onAttached() { setBackground(platform::ui::colors::kWhite); }
