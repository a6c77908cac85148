%!assert(1)
