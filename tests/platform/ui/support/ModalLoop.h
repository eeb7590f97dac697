#pragma once

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "platform/ui/Dialog.h"

namespace testing_support {

// Runs `step` inside the event loop of the next modal dialog of type D once that dialog runs on
// the desktop's modal host, the way an engine answer or a click reaches a dialog the user has
// open. Arm it before the call that opens the dialog:
//   whenDialogRuns<VdraEditRecord>([&](VdraEditRecord& d) { ...; clickOk(d); });
//   view->OnEditRecord();
// `step` must end the dialog (as the user would: OK, a link), or the opening call never returns.
// A dialog that does not come within 10 s is a failure, and the step is dropped.
template <typename D>
void whenDialogRuns(std::function<void(D&)> step) {
  auto* timer = new QTimer;  // deletes itself once done
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  timer->setInterval(1);
  QObject::connect(timer, &QTimer::timeout, [timer, step, deadline] {
    auto* dialog = dynamic_cast<D*>(platform::ui::Window::fromWidget(QApplication::activeModalWidget()));
    if (dialog == nullptr) {
      if (std::chrono::steady_clock::now() < deadline) return;
      ADD_FAILURE() << "no modal dialog of the expected kind ran";
    }
    timer->stop();
    if (dialog != nullptr) step(*dialog);
    timer->deleteLater();
  });
  timer->start();
}

}  // namespace testing_support
