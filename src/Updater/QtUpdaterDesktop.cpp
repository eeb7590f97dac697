#include "Updater/QtUpdaterDesktop.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdlib>

#include "Updater/VdraRestartMessageBox.h"
#include "platform/core/Process.h"

namespace Vdra {
namespace {

bool set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// The restart dialog. Closing it (Escape, the close box) is the "Later" button, as the
// dialog's cancel id is that button's.
class RestartDialog : public QDialog {
 public:
  explicit RestartDialog(VdraRestartMessageBox& box) : box_(box) {
    setWindowTitle(VdraRestartMessageBox::kCaption);
    setObjectName("VdraRestartMessageBox");
    setFont(QFont(VdraRestartMessageBox::kFontFamily, VdraRestartMessageBox::kFontPoints));

    auto* layout = new QVBoxLayout(this);
    for (const char* line : VdraRestartMessageBox::kTexts) {
      auto* label = new QLabel(QString::fromUtf8(line), this);
      label->setWordWrap(true);
      layout->addWidget(label);
    }
    layout->addStretch();
    auto* buttons = new QHBoxLayout();
    auto* restart = new QPushButton(VdraRestartMessageBox::kRestartButtonText, this);
    auto* later = new QPushButton(VdraRestartMessageBox::kLaterButtonText, this);
    restart->setProperty("controlId", VdraRestartMessageBox::kRestartButtonId);
    later->setProperty("controlId", VdraRestartMessageBox::kLaterButtonId);
    restart->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(restart);
    buttons->addWidget(later);
    layout->addLayout(buttons);
    connect(restart, &QPushButton::clicked, this, [this] {
      box_.onRestartNow();
      done(box_.result());
    });
    connect(later, &QPushButton::clicked, this, [this] { reject(); });

    // Dialog units: a quarter of the font's average character width, an eighth of its height.
    const QFontMetrics metrics(font());
    const int unitX = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52;
    setFixedSize(VdraRestartMessageBox::kWidthUnits * unitX / 4,
                 VdraRestartMessageBox::kHeightUnits * metrics.height() / 8);
  }

  void reject() override {
    if (!box_.ended()) box_.onLater();
    done(box_.result());
  }

 private:
  VdraRestartMessageBox& box_;
};

class QtUpdaterDesktop final : public UpdaterDesktop {
 public:
  bool open() override {
    if (QApplication::instance() != nullptr) return true;
    if (!qtDisplayAvailable()) return false;
    application_ = std::make_unique<QApplication>(argc_, argv_);
    return true;
  }

  void showInformation(const std::string& caption, const std::string& text) override {
    QMessageBox message(QMessageBox::Information, QString::fromStdString(caption), QString::fromStdString(text),
                        QMessageBox::Ok, QApplication::activeWindow());
    message.exec();
  }

  void runModal(VdraRestartMessageBox& box) override {
    RestartDialog dialog(box);
    dialog.exec();
  }

  bool openInBrowser(const std::string& url) override {
    return platform::spawnDetached("/usr/bin/xdg-open", {url});
  }

 private:
  // QApplication keeps references to both for its whole life.
  int argc_ = 1;
  char name_[16] = "vindaraupdater";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> application_;
};

}  // namespace

bool qtDisplayAvailable() { return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY"); }

std::unique_ptr<UpdaterDesktop> makeQtUpdaterDesktop() { return std::make_unique<QtUpdaterDesktop>(); }

}  // namespace Vdra
