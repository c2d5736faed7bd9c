// Carries the libraries' precompiled headers.
