/*
 * Delivers a single interface binding and reports failures by a false result and a log line, so a
 * std::exception thrown by one target does not stop its caller.
 */
#include "engine/ui/UiEvent.h"

#include "engine/core/Component.h"

namespace eng::ui::detail {

bool CallBinding(const Binding& b, const OpArg& arg) {
  try {
    if (Component* c = b.component.get()) {
      return c->Call(b.op, arg);  // an unknown name is logged there
    }
    if (GameObject* go = b.object.get()) return go->SendMessage(b.op, arg);
    LogOnce("ui-binding-target:" + b.op, "interface binding to '" + b.op + "': its target is gone");
    return false;
  } catch (const std::exception& e) {
    // The key includes the exception text, so a different failure of the same operation still gets
    // its own line.
    LogOnce("ui-binding-error:" + b.op + e.what(), "interface binding '" + b.op + "' failed: " + e.what());
    return false;
  }
}

void LogListenerError(const char* what) { LogOnce(std::string("ui-listener:") + what, std::string("interface listener failed: ") + what); }

}  // namespace eng::ui::detail
