#!/bin/sh
# The link of a program that loads no shared library (kest_program SELF_CONTAINED): the
# libraries it links name shared libraries for the sake of their other programs; each is
# replaced by its archive where there is one and left off where there is none, so a symbol the
# program really takes from one fails the link instead of passing unnoticed.
for arg do
    shift
    case $arg in
        *.so | *.so.[0-9]*)
            dir=$(dirname "$arg")
            base=$(basename "$arg")
            archive="$dir/${base%%.so*}.a"
            if [ -f "$archive" ]; then set -- "$@" "$archive"; fi
            ;;
        *) set -- "$@" "$arg" ;;
    esac
done
exec "$@"
