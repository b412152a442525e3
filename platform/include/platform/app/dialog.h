#pragma once
// Dialogs: a top-level window made from a DialogTemplate with its controls,
// run modally (its own message loop, the owner disabled meanwhile) or
// modeless. The keyboard works as in classic dialogs: Tab and Shift+Tab move
// the focus among the tab stops, Enter presses the focused button or else the
// default button (else the OK command), Escape and closing the window give the
// Cancel command. The dialog and its controls are drawn on a canvas that is
// shown in the dialog's desktop window whenever something changed (kPaint);
// tests read the canvas back.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/bitmap.h"
#include "platform/app/canvas.h"
#include "platform/app/control.h"
#include "platform/app/dialog_template.h"
#include "platform/app/dialog_units.h"
#include "platform/app/window.h"
#include "platform/export.h"

namespace plat::app {

class Font;
class WindowPresenter;

class PLATFORM_API Dialog : public Window {
 public:
  explicit Dialog(DialogTemplate dialog_template);
  ~Dialog() override;

  // Creates the dialog, disables its owner (by default the application's main
  // window), shows the dialog and runs a message loop until EndDialog; then
  // enables the owner and destroys the dialog. Answers EndDialog's code, or -1
  // when the dialog cannot be made or the quit message ended the loop (the quit
  // is posted again for the loop outside).
  int DoModal(Window* owner = nullptr);
  // The same for an owner known by its window handle (any window of its
  // top-level window; null: the main window).
  int DoModalOwnedBy(WindowHandle owner);
  // Creates the dialog and shows it (unless the template says hidden); the
  // application's loop serves it.
  bool CreateModeless(Window* owner = nullptr);
  // A modal dialog ends with this code once the current message is handled; a
  // modeless one is destroyed now.
  void EndDialog(int code);
  bool IsModal() const { return modal_; }

  const DialogTemplate& Template() const { return template_; }
  const Font& GetFont() const { return *font_; }
  const BaseUnits& Units() const { return units_; }
  Rect MapDialogRect(const DluRect& rect) const { return units_.ToPixels(rect); }

  // Controls by id (null when there is none).
  Control* GetDlgItem(uint16_t id) const;
  template <class T>
  T* GetDlgItemAs(uint16_t id) const {
    return dynamic_cast<T*>(GetDlgItem(id));
  }
  std::string GetDlgItemText(uint16_t id) const;  // "" without the control
  bool SetDlgItemText(uint16_t id, std::string_view text);
  bool SetDlgItemInt(uint16_t id, long long value);
  // The text as a decimal number; `ok` false (and 0) when it is not one.
  long long GetDlgItemInt(uint16_t id, bool* ok = nullptr) const;
  bool CheckDlgButton(uint16_t id, bool checked);
  bool IsDlgButtonChecked(uint16_t id) const;
  bool EnableDlgItem(uint16_t id, bool enable);

  // Focus among the controls.
  Control* FocusedControl() const;
  // Focuses the control; an edit selects its text, as after Tab.
  void GotoDlgCtrl(Control* control);
  void NextDlgCtrl(bool backwards = false);
  // The id Enter presses when no button has the focus: the default push
  // button of the template, else kIdOk.
  uint16_t DefaultId() const;

  // The icon of the desktop window, also drawn centred while minimised.
  void SetIcon(DialogBitmap icon);
  const DialogBitmap& GetIcon() const { return icon_; }

  // Paints now and answers the canvas.
  DialogImage Snapshot();
  // What the desktop window shows, read back through its renderer; empty
  // without a desktop window.
  DialogImage ReadWindowPixels();

  bool PreTranslateMessage(const win::Message& message) override;

 protected:
  // After the controls exist, before the dialog shows. Answer true to give the
  // focus to the first tab stop, false when the dialog placed it itself.
  virtual bool OnInitDialog();
  virtual void OnOK();      // EndDialog(kIdOk)
  virtual void OnCancel();  // EndDialog(kIdCancel)
  // Draws the dialog's own face over the face colour, before the controls.
  virtual void OnPaint(Canvas& canvas);

  bool OnCommand(uint16_t id, uint16_t code, WindowHandle control) override;
  void OnClose() override;
  void OnActivate(bool active) override;
  void OnSetFocus(WindowHandle previous) override;
  void OnDestroy() override;
  intptr_t WindowProc(uint32_t message, uintptr_t wparam, intptr_t lparam) override;

 private:
  bool Build(WindowHandle owner);
  void EnableOwner();
  WindowHandle OwnerOf(WindowHandle owner) const;
  bool Owns(WindowHandle window) const;
  std::vector<Control*> TabStops() const;
  Control* FirstTabStop() const;
  void PressButton(uint16_t id);
  void Paint(bool present);
  void PaintChildren(WindowHandle parent, Point origin, const Rect& clip);

  DialogTemplate template_;
  const Font* font_ = nullptr;  // not owned: fonts live for the run
  BaseUnits units_;
  // Kept until the next creation or the end of the dialog object, so that a
  // control whose click ended the dialog is still there when its handler returns.
  std::vector<std::unique_ptr<Control>> controls_;
  Canvas canvas_;
  std::unique_ptr<WindowPresenter> presenter_;
  DialogBitmap icon_;
  WindowHandle saved_focus_ = nullptr;
  WindowHandle disabled_owner_ = nullptr;  // by the modal loop, until it ends
  bool modal_ = false;
  bool ended_ = false;
  int result_ = 0;
};

}  // namespace plat::app
