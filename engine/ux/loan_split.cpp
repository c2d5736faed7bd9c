/*
 * Divides a loan balance at a limit, or lets a repayment run through the parts in turn, each
 * emptied before the next is touched.
 */
#include "engine/ux/loan_split.h"

#include <algorithm>

namespace engine::ux {

namespace {

// Takes what it can of `rest` from `part`.
void repay_from(Single& part, Single& rest) {
    if (part <= rest) {
        rest -= part;
        part = 0;
    } else {
        part -= rest;
        rest = 0;
    }
}

}  // namespace

void SplitAmount(Single balance, Single change, Single limit, Single& part3, Single& part1, Single& part2) {
    if (change >= 0) {
        if (limit > 0) {
            part2 = std::min(limit, balance);
            part1 = balance - part2;
        } else {
            // Without a limit part2 keeps its amount, so `balance` must already exclude it.
            part1 = balance;
        }
        return;
    }
    Single rest = -change;
    for (Single* part : {&part1, &part2, &part3}) repay_from(*part, rest);
}

}  // namespace engine::ux
