#pragma once
// Starting the current client from the company's defaults.
namespace desk {

// Client fields 1 to the field count take the default texts, the schedules (columns 1-15,
// years 1-120) the default schedules; a few carriers get today's dates; without any
// default schedule the face amount and option 1 fill the schedules.
void ResetClientFields();

}  // namespace desk
