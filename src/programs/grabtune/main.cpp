// Grabtune, the terminal program: the model lives around the main sequence.
#include "model/product_model.hpp"
#include "programs/grabtune/function_list.hpp"
#include "shell/screens/startup.hpp"
#include "shell/shell_state.hpp"

int main(int argc, char** argv) {
    grabtune::ProductModel& model = grabtune::product_model();
    grabtune::create(model);
    int exit_status = grabtune::run_grabtune(argc, argv, grabtune::grabtune_function_list());
    grabtune::destroy(model);
    return exit_status;
}
