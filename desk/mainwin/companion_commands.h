#pragma once
// The Marketing commands that hand the current client to the companion programs: checks that
// a program is installed, then a run whose print step writes the program's files and starts
// it (the presentations and the graphs).
#include <string>

#include "runtime/basic_types.h"

namespace desk {

class MainMenu;

// The presentations' action code of the asset-allocation overview: no run, the viewer
// window shows the overview's first page.
inline constexpr rt::Integer kActionOverview = 2000;

// 1 from a companion run's start until the workbench's ledger screens take the case back.
extern rt::Integer g_intPresentationPending;
// The concept library folder of the last presentation run.
extern std::string PresentationDir;

// `not_installed` -1 (after a beep and a warning naming the program) when program `index` of
// the companion table is missing, else 0.
void CheckCompanionInstalled(rt::Integer index, rt::Integer& not_installed);

// The presentation run of the plan's concept library (`folder` empty: chosen from the plan
// type and handed back) with the caller's action code.
void ShowPresentations(std::string& folder, rt::Integer action, rt::Integer list_flag);

// The graph run, or a warning for a plan type that has no graphs.
void ShowGraphs();
// `failed` -1 when the graph program is missing or the run failed.
void RunGraphProgram(rt::Integer& failed);

// The concept-library program (`which` 0) or the Tanglewix program (1) on the case, for the
// plans and concepts that have one.
void RunConceptWizard(rt::Integer which);
// The Quorvex run, for the plans that have one.
void RunQuorvex();
// The Weftwork command after the screen is taken: for VONTRA the client is saved first, as
// the premium-solve copy (TEMPPROP.DAT) when SetVontraPremSolve asks for it.
void WeftworkCmd_Click();

// The carrier's e-forms program (three carriers have one), started in its folder and waited
// for; "Forms system not installed!" when it is missing.
void RunFormsProgram();
// The electronic application: the case's bridge file, then the program, waited for.
void RunElectronicApplication();
// The agent database program gets the client's agent (field 65) in its exchange file and
// hands back the agent chosen there; nothing happens when the program is not installed.
void RunAgentDatabase();

void register_companion_commands(MainMenu& window);

void reset_companion_commands();

}  // namespace desk
