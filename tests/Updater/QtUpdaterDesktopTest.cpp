// The Qt dialogs of the updater on Qt's offscreen platform, answered by clicking their buttons.
#include "Updater/QtUpdaterDesktop.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "Updater/VdraRestartMessageBox.h"

namespace {

using Vdra::VdraRestartMessageBox;

// Calls `handle` with each modal window that comes up until `handle` returns true for one
// that should be the last. The handler runs as an event of its own, since answering one modal
// window may open the next (a timer is not re-entered while its handler runs).
std::unique_ptr<QTimer> answerModals(std::function<bool(QWidget*)> handle) {
  auto owned = std::make_unique<QTimer>();
  QTimer* timer = owned.get();
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, handle, last = QPointer<QWidget>()]() mutable {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == last) return;
    last = modal;
    QTimer::singleShot(0, modal, [timer, handle, modal] {
      if (handle(modal)) timer->stop();
    });
  });
  timer->start();
  return owned;
}

QPushButton* button(QWidget* dialog, const char* text) {
  for (auto* candidate : dialog->findChildren<QPushButton*>()) {
    if (candidate->text() == text) return candidate;
  }
  return nullptr;
}

TEST(QtUpdaterDesktop, NoDisplayNoApplication) {
  const char* saved = std::getenv("QT_QPA_PLATFORM");
  const std::string platformName = saved != nullptr ? saved : "";
  unsetenv("QT_QPA_PLATFORM");
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  const auto desktop = Vdra::makeQtUpdaterDesktop();
  EXPECT_FALSE(desktop->open());
  EXPECT_EQ(QApplication::instance(), nullptr);
  setenv("QT_QPA_PLATFORM", platformName.empty() ? "offscreen" : platformName.c_str(), 1);
}

TEST(QtUpdaterDesktop, RestartDialogShowsItsTextsAndLaterExplainsWhenTheUpdateApplies) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const auto desktop = Vdra::makeQtUpdaterDesktop();
  ASSERT_TRUE(desktop->open());

  QStringList labels;
  QString title, laterMessage, laterCaption;
  int restartId = 0;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  const auto answering = answerModals([&](QWidget* modal) {
    if (auto* message = qobject_cast<QMessageBox*>(modal)) {
      laterMessage = message->text();
      laterCaption = message->windowTitle();
      icon = message->icon();
      message->accept();
      return true;
    }
    title = modal->windowTitle();
    for (auto* label : modal->findChildren<QLabel*>()) labels << label->text();
    restartId = button(modal, "Restart vindara now")->property("controlId").toInt();
    button(modal, "Later")->click();
    return false;
  });

  VdraRestartMessageBox box(*desktop, {});
  EXPECT_EQ(box.doModal(), VdraRestartMessageBox::kLaterButtonId);
  EXPECT_EQ(title, "vindara update");
  ASSERT_EQ(labels.size(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(labels[i], VdraRestartMessageBox::kTexts[static_cast<std::size_t>(i)]);
  EXPECT_EQ(restartId, 1000);
  EXPECT_EQ(laterCaption, "vindaraupdater");
  EXPECT_EQ(laterMessage, "The update will be installed the next time vindara starts");
  EXPECT_EQ(icon, QMessageBox::Information);
}

TEST(QtUpdaterDesktop, ClosingTheDialogCountsAsLater) {
  const auto desktop = Vdra::makeQtUpdaterDesktop();
  ASSERT_TRUE(desktop->open());
  int modals = 0;
  const auto answering = answerModals([&](QWidget* modal) {
    ++modals;
    if (qobject_cast<QMessageBox*>(modal) != nullptr) {
      modal->close();
      return true;
    }
    modal->close();
    return false;
  });
  VdraRestartMessageBox box(*desktop, {});
  EXPECT_EQ(box.doModal(), VdraRestartMessageBox::kLaterButtonId);
  EXPECT_EQ(modals, 2);
}

}  // namespace
