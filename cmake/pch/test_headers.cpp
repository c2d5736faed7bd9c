// Carries the test programs' precompiled headers.
