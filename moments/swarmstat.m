%SWARMSTAT Weighted mean and covariance of sets of weighted particles.
%   [SMEAN, PCOV] = SWARMSTAT(S, W) returns the weighted sum SMEAN of the
%   particle states S and their weighted covariance PCOV about it. S may
%   hold several particle sets; all of them use the same weights W.
%   SMEAN = SWARMSTAT(S, W) returns SMEAN alone. A third argument is
%   accepted and ignored.
%
%   Arguments (both full, real, double arrays):
%     S  d x N x e3 x ... x em: column k of each d x N page is the state of
%        particle k. Each page is one set, P = e3*...*em of them (P = 1 for
%        a d x N matrix). Any sizes, zeros included.
%     W  1 x N or N x 1 weights. Accepted is any matrix whose larger size is
%        N and that holds at least N values; its first N values are the
%        weights. A 0 x 0 matrix goes with N = 0.
%
%   Results, for each set, with D = S - SMEAN the centred states:
%     SMEAN  d x 1 x e3 x ... x em: SMEAN(j) = sum over k of W(k)*S(j,k).
%     PCOV   d x d x e3 x ... x em: PCOV(j,n) = sum over k of
%            (W(k)*D(j,k))*D(n,k) for n <= j, and PCOV(n,j) = PCOV(j,n)
%            exactly, so every PCOV is exactly symmetric.
%   The weights are used as they are: with weights that sum to 1, SMEAN is
%   the weighted mean and PCOV the weighted (biased) covariance; nothing is
%   divided by N, N-1 or sum(W). Every sum runs in particle order from +0,
%   each product rounded before it is added, so results are the same on
%   every machine. Infinities and NaNs pass through. With N = 0 both
%   results are zeros.
%
%   Messages (the first failed check, in argument order), each after the
%   NAME of its identifier colourpf:swarmstat:NAME:
%     inputCount       Usage: [Smean , Pcov] = swarmstat(S , w);
%     statesType       First input must be a full real double array
%     statesElements   First input has more than 2147483647 elements
%     statesSize       First input has a dimension above 2147483647
%     statesSets       First input gives more than 2147483647 sets or covariance values
%     weightsType      Second input must be a full real double array
%     weightsElements  Second input has more than 2147483647 elements
%     weightsSize      Second input has a dimension above 2147483647
%     weightsShape     Second input be (1 x N) or (N x 1
%
%   Threads: a large call (some 130000 terms d*(d+1)/2*N*P and more) shares
%   its sets out among several threads of the process, or for one set its
%   sums, each still taken in particle order, so the results are bit for
%   bit those of one thread. The environment variable COLOURPF_THREADS sets
%   the number of threads (1 keeps every call on the calling thread);
%   unset, or anything but a whole number of at least 1, it is the number
%   of processors the process may run on. The threads end with the module
%   (clear swarmstat).
%
%   Example:
%     S = randn(4, 500);                 % 500 particles of 4 components
%     w = rand(1, 500);  w = w / sum(w); % weights that sum to 1
%     [m, P] = swarmstat(S, w);          % 4 x 1 mean, 4 x 4 covariance
%
%   See also TINTOVAL, LOTDRAW.

%!test
%! [m, P] = swarmstat([1 3; 2 6], [0.5 0.5]);
%! assert(m, [2; 4]);
%! assert(P, [1 2; 2 4]);
%!error <Usage: \[Smean , Pcov\] = swarmstat\(S , w\);> swarmstat(1)
