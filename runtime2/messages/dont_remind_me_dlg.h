// The message dialog: its types, buttons and results, shared with the message catalogue.
#pragma once

#include <cstdint>

// The dialog types, in the platform's order.
enum class TMsgDlgType : uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// The buttons a dialog can show; a set of them is a bit set in this order.
enum class TMsgDlgBtn : uint8_t {
  mbYes,
  mbNo,
  mbOK,
  mbCancel,
  mbAbort,
  mbRetry,
  mbIgnore,
  mbAll,
  mbNoToAll,
  mbYesToAll,
  mbHelp,
  mbClose
};
inline constexpr int kMsgDlgButtonCount = 12;

using TMsgDlgButtons = uint16_t;

constexpr TMsgDlgButtons Btn(TMsgDlgBtn button) {
  return static_cast<TMsgDlgButtons>(1u << static_cast<unsigned>(button));
}

constexpr bool HasButton(TMsgDlgButtons buttons, TMsgDlgBtn button) {
  return (buttons & Btn(button)) != 0;
}

// The dialog results: those the catalogue compares with, and the other buttons' codes.
enum TModalResult : int32_t {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
  mrClose = 8,
  mrHelp = 9,
  mrAll = 12,
  mrNoToAll = 13,
  mrYesToAll = 14
};

// The result a button gives when pressed.
int32_t ModalResultOf(TMsgDlgBtn button);
