/* A caller of the dialog library without Qt, as another program of the maker may be: loads the
 * library named on the command line and shows its registry configuration dialog for the section
 * given. Exits with the dialog's answer, or 3 when the library or its function is missing. */
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>

typedef int32_t (*TShowRegConfigDialog)(void* owner, const char* text);

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s <tDialogs.so> <section>\n", argv[0]);
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (library == NULL) {
        fprintf(stderr, "%s\n", dlerror());
        return 3;
    }
    TShowRegConfigDialog show = (TShowRegConfigDialog)dlsym(library, "ShowRegConfigDialog");
    if (show == NULL)
        return 3;
    const int32_t answer = show(NULL, argv[2]);
    dlclose(library);
    return answer;
}
