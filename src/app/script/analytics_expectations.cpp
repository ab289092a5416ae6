/*
 * Lets a script check which analytics events reached the local sink. Both handlers read from one
 * position, the context's "event" mark: expect-event moves it past all it read, while
 * expect-no-event leaves it where it was. The order of commands therefore matters, and an
 * expect-no-event has to come before the expect-event that would consume the same events.
 */
#include "app/script/analytics_expectations.h"

#include "app/host/headless_host.h"
#include "app/script/script_commands.h"
#include "app/script/script_context.h"
#include "platform/analytics_sdk/analytics_event_reader.h"
#include "platform/analytics_sdk/analytics_service.h"

namespace app {

namespace {

using Args = ScriptCommands::Args;

// What the sink sent, not what the game asked for: an event dropped while collection is off is not sent.
analytics::AnalyticsEventReader sentEvents(ScriptContext& context) {
    return analytics::AnalyticsEventReader(
        context.engine().system<analytics::AnalyticsService>().localSink());
}

std::string eventList(const std::vector<analytics::AnalyticsEvent>& events) {
    std::string out;
    for (const auto& event : events)
        out += (out.empty() ? "only " : ", ") + event.name;
    return out.empty() ? "no event sent since the last expect-event" : out;
}

CommandResult expectEvent(ScriptContext& context, const Args& args) {
    auto reader = sentEvents(context);
    std::size_t& mark = context.mark("event");
    auto events = reader.since(mark);
    // The mark moves before the search, so a failed check uses up its events, and a match uses up
    // the ones around it. With A and B sent, expect-event A passes and an expect-event B right
    // after it finds nothing.
    mark += events.size();
    for (const auto& event : events) {
        if (event.name == args[0]) return CommandResult::ok();
    }
    return CommandResult::failed("event " + args[0] + " sent", eventList(events));
}

CommandResult expectNoEvent(ScriptContext& context, const Args& args) {
    if (!sentEvents(context).sentSince(context.mark("event"), args[0])) return CommandResult::ok();
    return CommandResult::failed("no event " + args[0] + " sent", "one since the last expect-event");
}

}  // namespace

void addAnalyticsExpectations(ScriptCommands& commands) {
    commands.add({"expect-event", "expect-event NAME", 1, 1, expectEvent,
                  "an analytics event was sent since the last event check"});
    commands.add({"expect-no-event", "expect-no-event NAME", 1, 1, expectNoEvent,
                  "no such analytics event was sent since the last event check"});
}

}  // namespace app
