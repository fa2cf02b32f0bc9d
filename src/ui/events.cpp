/*
 * Keeps one handler table for each kind of context and looks handlers up by event code. A code
 * absent from a table means standard processing, so unbinding erases the entry.
 */
#include "ui/events.hpp"

namespace grabtune::ui {

EventTable& menu_events() {
    static EventTable table;
    return table;
}

EventTable& form_events() {
    static EventTable table;
    return table;
}

EventTable& list_events() {
    static EventTable table;
    return table;
}

Handler et_rplevnt(int code, Handler handler, EventTable& table) {
    Handler previous;
    if (auto found = table.handlers.find(code); found != table.handlers.end()) {
        previous = std::move(found->second);
        table.handlers.erase(found);
    }
    // An empty handler is not stored: dispatch_event calls whatever it finds, and calling an empty
    // std::function throws.
    if (handler) table.handlers[code] = std::move(handler);
    return previous;
}

Handler kit_action(Action action) {
    return [action](EventContext&) { return action; };
}

Action dispatch_event(EventTable& table, EventContext& context) {
    auto found = table.handlers.find(context.event.code);
    if (found == table.handlers.end()) return Action::standard;
    // A copy: the handler may rebind its own code while it runs.
    Handler handler = found->second;
    return handler(context);
}

}  // namespace grabtune::ui
