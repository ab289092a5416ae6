#include "frontend/analytics_initialization.h"

namespace bus {

// Filled in with the start-up chain and its analytics service.
void AnalyticsInitialization::LogEvent(std::string /*info*/) {}

}  // namespace bus
