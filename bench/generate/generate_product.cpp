// generate_product OUT_FILE [REGISTERS EQUATION_LINES]: writes a generated
// product information file (by default the largest legal one) for
// measurements outside the benchmark suite, such as bench/compare.sh.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "product_generator.hpp"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fputs("usage: generate_product OUT_FILE [REGISTERS EQUATION_LINES]\n", stderr);
        return 2;
    }
    grabtune::bench::ProductShape shape = grabtune::bench::LARGEST_PRODUCT;
    if (argc == 4) {
        shape.registers = std::atoi(argv[2]);
        shape.equation_lines = std::atoi(argv[3]);
        if (shape.registers < 1 || shape.registers > 200 || shape.equation_lines < 1 ||
            shape.equation_lines > 20) {
            std::fputs("generate_product: 1..200 registers, 1..20 equation lines\n", stderr);
            return 2;
        }
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << grabtune::bench::generate_product(shape, GRABTUNE_DATA_DIR "/kestrel_cx.inf");
    out.close();
    return out ? 0 : 1;
}
