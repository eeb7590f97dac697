#include "browser/HostServices.h"

#include <atomic>
#include <cstdio>
#include <map>

#include "RecordingDrawContext.h"
#include "platform/draw/Bitmap.h"

namespace vindara::testing::browser {

using com::HRESULT;
namespace ui = platform::ui;

namespace {

// Dialog units to pixels with the base units of an 8-point dialog font (6 by 13 pixels).
ui::Rect toPixels(const ui::Rect& units) {
  auto x = [](int value) { return value * 6 / 4; };
  auto y = [](int value) { return value * 13 / 8; };
  return {x(units.left), y(units.top), x(units.right), y(units.bottom)};
}

std::string rectText(const ui::Rect& rect) {
  return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
         std::to_string(rect.bottom);
}

const char* kindName(browser::DialogControlKind kind) {
  switch (kind) {
    case browser::DialogControlKind::PushButton:
      return "button";
    case browser::DialogControlKind::CheckBox:
      return "checkbox";
    case browser::DialogControlKind::PaintedArea:
      return "painted";
    case browser::DialogControlKind::PictureArea:
      return "picture";
  }
  return "?";
}

// A picture area's surface: records each frame in the order handed, from any thread, until
// the dialog closes.
class FrameSurface final : public com::Object<browser::IFrameSurface> {
 public:
  FrameSurface(std::shared_ptr<Recorder> record, int control)
      : record_(std::move(record)), control_(control) {}

  HRESULT PresentFrame(const ui::Bitmap& frame) noexcept override {
    platform::MutexLock lock(mutex_);
    if (closed_) return com::S_FALSE;
    char colour[8] = "-";
    if (!frame.isNull()) {
      const ui::Color pixel = frame.pixel(0, 0);
      std::snprintf(colour, sizeof colour, "%02x%02x%02x", pixel.r, pixel.g, pixel.b);
    }
    record_->add("frame " + std::to_string(control_) + " " + std::to_string(count_++) + " " +
                 std::to_string(frame.width()) + "x" + std::to_string(frame.height()) + " " + colour);
    return com::S_OK;
  }
  void close() {
    platform::MutexLock lock(mutex_);
    closed_ = true;
  }

 private:
  std::shared_ptr<Recorder> record_;
  const int control_;
  platform::Mutex mutex_;
  bool closed_ GUARDED_BY(mutex_) = false;
  std::size_t count_ GUARDED_BY(mutex_) = 0;
};

class DialogSite final : public com::Object<browser::IDialogSite> {
 public:
  static constexpr int kIconWidth = 32;

  void addSurface(int control, com::ComPtr<FrameSurface> surface) { surfaces_[control] = std::move(surface); }
  void closeSurfaces() {
    for (auto& [control, surface] : surfaces_) surface->close();
  }

  HRESULT GetInformationIcon(ui::Bitmap* icon, int* width) noexcept override {
    if (!icon || !width) return com::E_POINTER;
    *icon = ui::Bitmap(kIconWidth, kIconWidth, ui::Color::rgb(0, 0x66, 0xcc));
    *width = kIconWidth;
    return com::S_OK;
  }
  HRESULT GetFrameSurface(int control, browser::IFrameSurface** out) noexcept override {
    if (!out) return com::E_POINTER;
    *out = nullptr;
    auto found = surfaces_.find(control);
    if (found == surfaces_.end()) return com::E_INVALIDARG;
    return found->second->QueryInterface(browser::IFrameSurface::kIid, reinterpret_cast<void**>(out));
  }

 private:
  std::map<int, com::ComPtr<FrameSurface>> surfaces_;
};

}  // namespace

void HostServices::answerMessageBox(int answer) {
  platform::MutexLock lock(mutex_);
  boxAnswers_.push_back(answer);
}

void HostServices::answerMenu(std::uint32_t command) {
  platform::MutexLock lock(mutex_);
  menuAnswers_.push_back(command);
}

void HostServices::answerDialog(DialogScript script) {
  platform::MutexLock lock(mutex_);
  dialogAnswers_.push_back(script);
}

HRESULT HostServices::messageBox(std::string_view text, std::string_view caption, std::uint32_t style,
                                 int* answer) {
  if (!answer) return com::E_POINTER;
  {
    platform::MutexLock lock(mutex_);
    *answer = browser::kIdCancel;
    if (!boxAnswers_.empty()) {
      *answer = boxAnswers_.front();
      boxAnswers_.pop_front();
    }
  }
  record_->add("messagebox " + std::string(caption) + "|" + std::string(text) + " " + std::to_string(style) +
               " -> " + std::to_string(*answer));
  return com::S_OK;
}

HRESULT HostServices::popupMenu(browser::Point at, std::span<const browser::MenuItem> items,
                                std::uint32_t* command) {
  if (!command) return com::E_POINTER;
  std::uint32_t wanted = 0;
  {
    platform::MutexLock lock(mutex_);
    if (!menuAnswers_.empty()) {
      wanted = menuAnswers_.front();
      menuAnswers_.pop_front();
    }
  }
  // Only an enabled item can be chosen; anything else dismisses the menu.
  *command = 0;
  std::string line = "menu " + std::to_string(at.x) + "," + std::to_string(at.y) + " ";
  for (const browser::MenuItem& item : items) {
    line += std::to_string(item.id) + ":" + item.text + (item.checked ? "*" : "") +
            (item.enabled ? "" : "~") + ";";
    if (item.id != 0 && item.enabled && item.id == wanted) *command = wanted;
  }
  record_->add(line + " -> " + std::to_string(*command));
  return com::S_OK;
}

HRESULT HostServices::runDialog(const browser::DialogTemplate& dialog, browser::IDialogHandler* handler,
                                browser::DialogResult* result) {
  if (!handler || !result) return com::E_POINTER;
  DialogScript script{browser::kIdCancel, false, 0};
  {
    platform::MutexLock lock(mutex_);
    if (!dialogAnswers_.empty()) {
      script = dialogAnswers_.front();
      dialogAnswers_.pop_front();
    }
  }
  std::string line = "dialog " + dialog.caption + " " + std::to_string(dialog.size.cx) + "x" +
                     std::to_string(dialog.size.cy) + " ";
  auto site = com::Object<browser::IDialogSite>::create<DialogSite>();
  bool box = false;
  const browser::DialogControl* firstBox = nullptr;
  for (const browser::DialogControl& control : dialog.controls) {
    line += std::string(kindName(control.kind)) + ":" + std::to_string(control.id) + ":" + control.text + ";";
    if (control.kind == browser::DialogControlKind::PictureArea) {
      site->addSurface(control.id,
                       com::Object<browser::IFrameSurface>::create<FrameSurface>(record_, control.id));
    }
    if (control.kind == browser::DialogControlKind::CheckBox && !firstBox) firstBox = &control;
  }
  const std::size_t linesBefore = record_->lines().size();
  record_->add(line);
  if (firstBox) box = firstBox->checked;

  *result = {browser::kIdCancel, box};
  if (com::failed(handler->OnInitDialog(site.get()))) {
    site->closeSurfaces();
    record_->add("dialog closed " + std::to_string(result->closedWith) + " " + (box ? "1" : "0"));
    return com::S_OK;
  }
  for (const browser::DialogControl& control : dialog.controls) {
    if (control.kind != browser::DialogControlKind::PaintedArea) continue;
    testing_support::RecordingDrawContext context;
    const ui::Rect pixels = toPixels(control.bounds);
    handler->OnPaint(control.id, context, ui::Rect{0, 0, pixels.width(), pixels.height()});
    for (const auto& blit : context.blits) {
      record_->add("paint " + std::to_string(control.id) + " bitmap " + std::to_string(blit.source.cx) + "x" +
                   std::to_string(blit.source.cy) + " at " + rectText(blit.target));
    }
    for (const auto& text : context.texts) {
      record_->add("paint " + std::to_string(control.id) + " text " + rectText(text.rect) + " " + text.text);
    }
  }
  if (script.waitForFrames > 0) {
    record_->waitFor([&](const std::vector<std::string>& lines) {
      std::size_t frames = 0;
      for (std::size_t i = linesBefore; i < lines.size(); ++i)
        frames += lines[i].starts_with("frame ") ? 1 : 0;
      return frames >= script.waitForFrames;
    });
  }
  site->closeSurfaces();
  if (firstBox) box = script.boxChecked;
  *result = {script.closeWith, box};
  record_->add("dialog closed " + std::to_string(result->closedWith) + " " + (box ? "1" : "0"));
  return com::S_OK;
}

}  // namespace vindara::testing::browser
