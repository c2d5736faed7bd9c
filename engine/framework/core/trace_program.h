#pragma once
// A run for the actuary keys (run kind -11) shows the projection's detail trace in a
// window. The window's libraries would slow every start of an engine, so the engines carry
// none: on that road an engine hands the run to its trace program, the same engine with the
// window.
namespace engine {

// Replaces this process with the program `program_name`, from this program's folder and
// with the same arguments, when the session's control file asks for the actuary keys.
// Returns otherwise, and when that program cannot start: the run then goes on and the trace
// shows no page.
void start_trace_program_when_asked(int argc, char** argv, const char* program_name);

}  // namespace engine
