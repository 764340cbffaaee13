#pragma once
// The product rows of TInteger::Mult and Square come in several kernels, one
// per instruction set; the widest one the processor has is used. Tests switch
// between them to check each one against the others.
namespace bignum::detail {

enum class ProductKernel { Portable, Sse2, Avx2, Avx512 };

// The kernel chosen for this processor.
ProductKernel BestProductKernel();
// Makes the products use the given kernel; false, and no change, when this
// processor cannot run it.
bool UseProductKernel(ProductKernel kernel);

}  // namespace bignum::detail
