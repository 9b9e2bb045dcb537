// The floor of the end-to-end delimited-text benchmark: a whole process that maps the
// file and counts its line feeds with memchr, touching every byte once.

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const int descriptor = open(argv[1], O_RDONLY);
    struct stat info { };
    if (descriptor < 0 || fstat(descriptor, &info) != 0)
        return 1;
    const auto size = static_cast<std::size_t>(info.st_size);
    const char* const data = static_cast<const char*>(mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0));
    if (data == MAP_FAILED)
        return 1;
    std::size_t lines = 0;
    for (const char* p = data;
         (p = static_cast<const char*>(std::memchr(p, '\n', size - static_cast<std::size_t>(p - data)))); ++p)
        ++lines;
    std::printf("%zu\n", lines);
    return 0;
}
