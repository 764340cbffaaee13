#pragma once
// The multiply-subtract step of the long division comes in the same kernels
// as the product rows, one per instruction set; the widest one the processor
// has is used. Tests switch between them to check each one against the others.
#include "IntegerMultDetail.h"

namespace bignum::detail {

// Makes the long division use the given kernel; false, and no change, when
// this processor cannot run it.
bool UseDivisionKernel(ProductKernel kernel);

}  // namespace bignum::detail
