% trackscores on boxes worked out by hand.

%!shared truth, track, s
%! truth = [1 1 10 10; 1 1 10 10; 1 1 10 10; 1 1 4 4; 1 1 4 4; NaN NaN NaN NaN];
%! track = [1 1 10 10; 6 1 10 10; 6 6 10 10; 21 1 4 4; 21.5 1 4 4; 5 5 5 5];
%! s = trackscores(track, truth);

%!test
%! % Centres (x + (w-1)/2, y + (h-1)/2): 5 apart, 5 apart on both axes, 20 and 20.5 apart.
%! assert(s.error(1:5), [0; 5; sqrt(50); 20; 20.5], 1e-12);
%! % Overlap 50/150, 25/175, none.
%! assert(s.overlap(1:5), [1; 1/3; 1/7; 0; 0], 1e-12);
%! assert(isnan(s.error(6)) && isnan(s.overlap(6)));
%! assert(s.frames, 5);

%!test
%! % An error of exactly 20 counts; 20.5 does not.
%! assert(s.precision, 4/5);
%! % Of the overlaps 1, 1/3, 1/7, 0, 0, three lie above the thresholds
%! % 0, 0.05 and 0.10, two above 0.15 to 0.30, one above 0.35 to 0.95, and
%! % none above 1 (strictly greater).
%! assert(s.success, (3 * 3 + 4 * 2 + 13 * 1 + 1 * 0) / 5 / 21, 1e-12);

%!test
%! % Only the frames both have count; an all-NaN truth gives no scores.
%! s2 = trackscores([track; track], truth(1:2, :));
%! assert(numel(s2.error), 2);
%! assert([s2.precision s2.success], [1, (7 * 2 + 13 * 1) / 2 / 21], 1e-12);
%! s3 = trackscores(track(1, :), [NaN NaN NaN NaN]);
%! assert(isnan(s3.precision) && isnan(s3.success) && s3.frames == 0);

%!test
%! % A track box without area overlaps nothing.
%! s4 = trackscores([3 3 0 0], [1 1 10 10]);
%! assert(s4.overlap, 0);

%!test
%! % Truth boxes of zero or negative width or height mark frames without a
%! % box, as NaN lines do.
%! truth = [1 1 10 10; 1 1 0 10; 1 1 10 -2; 1 1 10 10];
%! s = trackscores(repmat([1 1 10 10], 4, 1) + [0 0 0 0; 50 0 0 0; 50 0 0 0; 0 0 0 0], truth);
%! assert(s.frames, 2);
%! assert(isnan(s.error(2:3)) & isnan(s.overlap(2:3)));
%! assert([s.precision s.success], [1 20 / 21], 1e-12);
