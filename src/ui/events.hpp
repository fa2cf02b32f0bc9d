// Event tables: per context (menus, forms, choice lists) a table that binds
// event codes (keys.hpp) to handlers. An event without a handler gets the
// context's standard processing. The program replaces handlers for the life
// of a dialog and puts the previous ones back afterwards (et_rplevnt, or
// EventBinding which does both).
#pragma once

#include <functional>
#include <map>

#include "ui/keys.hpp"

namespace grabtune::ui {

struct Form;
struct Menu;

// What the context does after a handler ran.
enum class Action {
    standard,  // the context's standard processing of the event
    done,      // nothing more: the handler did all there is to do
    accept,    // the accept action: F10 in forms and choice lists, choose in menus
    quit,      // the quit action: ESC (a form asks first when told to)
};

struct EventContext {
    Event event;
    Form* form = nullptr;  // the running form (form table)
    Menu* menu = nullptr;  // the running menu (menu table)
};

using Handler = std::function<Action(EventContext&)>;

struct EventTable {
    std::map<int, Handler> handlers;
};

EventTable& menu_events();
EventTable& form_events();
EventTable& list_events();

// Binds `handler` to `code` in `table` and returns the handler it replaces;
// an empty handler stands for the standard processing, both ways.
Handler et_rplevnt(int code, Handler handler, EventTable& table);
// A handler that runs one of the kit's actions.
Handler kit_action(Action action);
// The action for `context.event` in `table`: its handler's result, or
// standard without one.
Action dispatch_event(EventTable& table, EventContext& context);

// Replaces a binding for the lifetime of the object.
class EventBinding {
public:
    EventBinding(EventTable& table, int code, Handler handler)
        : table_(table), code_(code), previous_(et_rplevnt(code, std::move(handler), table)) {}
    ~EventBinding() { et_rplevnt(code_, std::move(previous_), table_); }
    EventBinding(const EventBinding&) = delete;
    EventBinding& operator=(const EventBinding&) = delete;

private:
    EventTable& table_;
    int code_;
    Handler previous_;
};

}  // namespace grabtune::ui
