// What the benchmarks work on: the shipped products, generated products
// written to a scratch directory that lives for the run, and DCFs of both.
#pragma once

#include <string>
#include <vector>

#include "model/product_model.hpp"
#include "product_generator.hpp"

namespace grabtune::bench {

inline constexpr const char* SHIPPED_PRODUCTS[] = {"kestrel_m", "kestrel_cx"};

std::string data_path(const std::string& name);  // data/<name>
std::string scratch_path(const std::string& name);  // in the run's scratch directory

// The file of a generated product of this shape, written on first use.
const std::string& generated_product_file(const ProductShape& shape);

// A loaded product with the `product` defaults; aborts when it does not load.
ProductModel load_product(const std::string& path);

// Every equation of a product: define values, registers and fields.
std::vector<std::string> equations_of(const ProductModel& model);

// Runs a program without a shell, its output thrown away; returns its exit
// status.
int run_program(const std::vector<std::string>& argv);

}  // namespace grabtune::bench
