#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/browser/Window.h"

namespace platform::ui {
class Bitmap;
class DrawContext;
}  // namespace platform::ui

// What a browser host shows for the objects it hosts in place of windows of their own: message
// boxes, popup menus and modal dialogs. A bar's site answers QueryInterface for IHostServices.
// The drawing types are only declared here, so that a plug-in that shows no dialog links no
// drawing layer; one that paints links platform_draw (QtGui, never Qt Widgets).
namespace platform::browser {

// Message box styles and answers, with the desktop platform's values.
enum MessageBoxStyle : std::uint32_t {
  kMbOk = 0x0000,
  kMbOkCancel = 0x0001,
  kMbYesNo = 0x0004,
  kMbIconInformation = 0x0040,
};
enum DialogAnswer : int {
  kIdOk = 1,
  kIdCancel = 2,  // also a dialog closed by its close box or Escape
  kIdYes = 6,
  kIdNo = 7,
};

// One line of a popup menu; id 0 is a separator.
struct MenuItem {
  std::uint32_t id = 0;
  std::string text;
  bool checked = false;
  bool enabled = true;
};

// A dialog's controls. Painted areas are drawn by the dialog's handler (IDialogHandler::OnPaint);
// a picture area is drawn by the host from the frames handed to its surface.
enum class DialogControlKind { PushButton, CheckBox, PaintedArea, PictureArea };

struct DialogControl {
  DialogControlKind kind = DialogControlKind::PushButton;
  int id = 0;
  std::string text;
  Rect bounds;  // in dialog units
  bool checked = false;
};

// A dialog as its owner describes it; sizes and positions are in dialog units of its font.
struct DialogTemplate {
  std::string caption;
  std::string fontFace;
  int fontPoints = 8;
  Size size;
  std::vector<DialogControl> controls;
};

// How a modal dialog closed: the push button that closed it (kIdCancel for the close box or
// Escape) and the state of its check box (the first one) at that moment.
struct DialogResult {
  int closedWith = 0;
  bool boxChecked = false;
  friend bool operator==(const DialogResult&, const DialogResult&) = default;
};

// Where frames of an animated picture go: the host shows the latest one in its picture area.
// Any thread may hand a frame; frames are shown in the order handed. Frames handed after the
// dialog closed are dropped (S_FALSE), so a worker may outlive the dialog by a frame.
class IFrameSurface : public com::IUnknown {
 public:
  static constexpr Guid kIid = com::guidOf("{A3E7C1D5-2B48-4F96-8D0A-5C1E9B7F3A24}");
  using Parent = com::IUnknown;

  virtual HRESULT PresentFrame(const ui::Bitmap& frame) noexcept = 0;

 protected:
  ~IFrameSurface() = default;
};

// What the host gives a dialog while it runs (valid until RunDialog returns).
class IDialogSite : public com::IUnknown {
 public:
  static constexpr Guid kIid = com::guidOf("{5F2B9E31-7C04-4A6D-B1E8-3D9A0C6F4E72}");
  using Parent = com::IUnknown;

  // The system's information icon and the system icon width in pixels.
  virtual HRESULT GetInformationIcon(ui::Bitmap* icon, int* width) noexcept = 0;
  // The frame surface of picture area `control`; E_INVALIDARG when there is no such area.
  virtual HRESULT GetFrameSurface(int control, IFrameSurface** out) noexcept = 0;

 protected:
  ~IDialogSite() = default;
};

// What a dialog's owner implements; called on the browser window's thread while RunDialog runs.
class IDialogHandler : public com::IUnknown {
 public:
  static constexpr Guid kIid = com::guidOf("{C8D40A6B-E1F2-4B37-9A5C-0E6D2F8B1C93}");
  using Parent = com::IUnknown;

  // Once, before the dialog shows; a failure ends the dialog with kIdCancel.
  virtual HRESULT OnInitDialog(IDialogSite* site) noexcept = 0;
  // Paints painted area `control`, whose client rectangle (pixels, from 0,0) is `area`.
  virtual void OnPaint(int control, ui::DrawContext& context, const Rect& area) noexcept = 0;

 protected:
  ~IDialogHandler() = default;
};

// The host's services. Called on the browser window's thread; each returns when the user
// answered. `owner` may be 0 (no owner window).
class IHostServices : public com::IUnknown {
 public:
  static constexpr Guid kIid = com::guidOf("{2E6A8C40-9D1B-4F73-A5E2-7B0C3D9F1A68}");
  using Parent = com::IUnknown;

  // The answer (DialogAnswer) in `answer`.
  virtual HRESULT MessageBox(WindowId owner, std::string_view text, std::string_view caption,
                             std::uint32_t style, int* answer) noexcept = 0;
  // The chosen item's id in `command`, 0 when the menu was dismissed. `at` in screen pixels.
  virtual HRESULT TrackPopupMenu(WindowId owner, Point at, std::span<const MenuItem> items,
                                 std::uint32_t* command) noexcept = 0;
  // Shows `dialog` modally, driven by `handler`; how it closed in `result`.
  virtual HRESULT RunDialog(WindowId owner, const DialogTemplate& dialog, IDialogHandler* handler,
                            DialogResult* result) noexcept = 0;

 protected:
  ~IHostServices() = default;
};

}  // namespace platform::browser
