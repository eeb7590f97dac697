#pragma once

#include <cstdint>
#include <utility>

#include "engine/core/detail/VdraRef.h"

namespace Vdra {

// What a message is; every processEvent looks at it first and ignores kinds it does not serve.
enum VdraMessageKind : std::int32_t {
  MSG_CONTEXT = 0,     // VdraContextMsg: one captured page on its way through the pipeline
  MSG_UI_REQUEST = 1,  // VdraUIReqMsg: a request of the user interface
  MSG_NET_TIMER = 2,   // VdraNetTimerMsg: a timer tick of the main frame
};

// Base of everything tasks exchange. Created with `new` and one reference, freed by its last
// release; see VdraMsgPtr for the scoped form.
class VdraMessage : public VdraRef {
 public:
  explicit VdraMessage(VdraMessageKind kind) : kind(kind) {}

  const VdraMessageKind kind;
};

// Sub-kinds of VdraNetTimerMsg.
enum VdraNetTimerCode : std::uint32_t {
  CUST_STATS = 0,  // statistics, served by the Search task
  LDR_BOARD = 1,   // leader board, served by the Search task
  PING = 3,        // keep-alive, served by the NetworkInterface task
};

// A timer tick of the main frame, posted at once to the task that serves its code.
class VdraNetTimerMsg : public VdraMessage {
 public:
  explicit VdraNetTimerMsg(std::uint32_t code) : VdraMessage(MSG_NET_TIMER), code(code) {}

  const std::uint32_t code;
};

// Holds one message reference and releases it when it goes out of scope. Built from a pointer
// without adding a reference (it takes over the one given).
class VdraMsgPtr {
 public:
  explicit VdraMsgPtr(VdraMessage* message = nullptr) : message_(message) {}
  ~VdraMsgPtr() {
    if (message_ != nullptr) message_->release();
  }
  VdraMsgPtr(VdraMsgPtr&& other) noexcept : message_(std::exchange(other.message_, nullptr)) {}
  VdraMsgPtr& operator=(VdraMsgPtr&& other) noexcept {
    if (this != &other) {
      if (message_ != nullptr) message_->release();
      message_ = std::exchange(other.message_, nullptr);
    }
    return *this;
  }
  VdraMsgPtr(const VdraMsgPtr&) = delete;
  VdraMsgPtr& operator=(const VdraMsgPtr&) = delete;

  VdraMessage* get() const { return message_; }

  // Gives the reference up without releasing it.
  VdraMessage* detach() { return std::exchange(message_, nullptr); }

 private:
  VdraMessage* message_;
};

}  // namespace Vdra
