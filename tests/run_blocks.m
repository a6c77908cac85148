function ok = run_blocks(file)
% RUN_BLOCKS Runs the %!test, %!assert and %!error blocks of FILE (Octave's
% test) and tells whether every one passed.
[passed, total] = test(file, 'normal');
fprintf('%s: %d passed, %d failed\n', file, passed, total - passed);
ok = total > 0 && passed == total;
end
