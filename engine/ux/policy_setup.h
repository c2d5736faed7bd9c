#pragma once
// The UX policy set-up: which scenarios the case projects and in what order, their interest
// rates, the premium years, one rider pass, and the starting values of the projection.
namespace engine::ux {

// Product hook B. Errors in g_intEngineError.
void SetUpPolicy();

// The scenario table from the report columns the product has and the basis letter of client
// field 32 ("C" current, "S" specified, "G" guaranteed): the basis's kind runs first.
void SetScenarioTable();

// No premium after the premium years.
void ClearPremiumsAfterPremiumYears();

// What the projection starts from: the projected years, the premium years and the premium
// of the first projected year.
void SetProjectionStart();

}  // namespace engine::ux
